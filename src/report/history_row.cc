/*
 * Turns CSV records into checked history rows and rows back into lines. HistoryReader::Read takes
 * one record at a time, passes over a header in first place and hands the record to
 * ReadHistoryRow, which yields a row only if every check on its fields holds. WriteHistoryRow puts
 * the fields in the same order that ReadHistoryRow expects, so a change to one needs the same
 * change in the other.
 */
#include "report/history_row.h"

#include "text/decimal_digits.h"
#include "text/year_month_day.h"

namespace xferview {

namespace {

constexpr std::size_t kFieldCount = 7;
// Counts of a day fit in 16 bits; nine digits leave room and never overflow.
constexpr std::size_t kMostDigits = 9;

// Digits alone, at least one and at most kMostDigits, after an optional "-".
bool ReadCount(std::string_view text, long& number) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // A lone "-" has become an empty text here and is refused like an empty count.
  const std::optional<std::uint64_t> digits = ReadAllDigitsUpTo(text, kMostDigits);
  if (!digits) return false;
  number = negative ? -static_cast<long>(*digits) : static_cast<long>(*digits);
  return true;
}

bool ReadDay(std::string_view text, CalendarDay& day) {
  const std::optional<YearMonthDay> written = ReadYearMonthDay(text);
  // The day is checked before MakeDay, so 1994-02-30 is refused and `day` keeps its old value.
  if (!written || !IsDosDay(written->year, written->month, written->day)) return false;
  day = MakeDay(written->year, written->month, written->day);
  return true;
}

}  // namespace

bool IsTimeOfDay(std::string_view text) {
  // The size is tested first, so that text[2] and both substr calls stay in range.
  if (text.size() != 5 || text[2] != ':') return false;
  const std::optional<std::uint64_t> hour = ReadAllDigitsUpTo(text.substr(0, 2), 2);
  const std::optional<std::uint64_t> minute = ReadAllDigitsUpTo(text.substr(3, 2), 2);
  return hour && minute && *hour <= 23 && *minute <= 59;
}

bool HistoryRow::KeyBefore(const HistoryRow& other) const {
  const long mine = DayNumber(day);
  const long theirs = DayNumber(other.day);
  return mine != theirs ? mine < theirs : network < other.network;
}

std::optional<HistoryRow> ReadHistoryRow(const CsvRecord& record) {
  if (!record.well_formed || record.fields.size() != kFieldCount) return std::nullopt;
  const std::vector<std::string>& f = record.fields;
  HistoryRow row;
  // The network, f[1], may be empty and is not checked. ReadCount accepts a minus sign, so runs
  // needs its own lower limit.
  if (!ReadDay(f[0], row.day) || f[2].empty() || !ReadCount(f[3], row.imported) || !ReadCount(f[4], row.exported) ||
      (!f[5].empty() && !IsTimeOfDay(f[5])) || !ReadCount(f[6], row.runs) || row.runs < 1) {
    return std::nullopt;
  }
  row.network = f[1];
  row.log_type = f[2];
  row.last_transfer = f[5];
  return row;
}

std::string WriteHistoryRow(const HistoryRow& row) {
  // Only the three texts go through AppendCsvField; a day and a number hold no comma or quote that
  // would need it.
  std::string line = DayText(row.day);
  line.push_back(',');
  AppendCsvField(line, row.network);
  line.push_back(',');
  AppendCsvField(line, row.log_type);
  line += "," + std::to_string(row.imported) + "," + std::to_string(row.exported) + ",";
  AppendCsvField(line, row.last_transfer);
  line += "," + std::to_string(row.runs);
  return line;
}

std::string DayText(const CalendarDay& day) { return YearMonthDayText({day.year, day.month, day.day}); }

// When this returns false, `row` still holds what the previous call left there, so test the result
// first.
bool HistoryReader::Read(CsvRecord& record, std::optional<HistoryRow>& row) {
  if (!records_.ReadRecord(record)) return false;
  if (at_start_) {
    at_start_ = false;
    headed_ = record.text == kHistoryHeader;
    // The header is replaced in `record` by the line after it. A file of the header alone returns
    // false with headed_ already true.
    if (headed_ && !records_.ReadRecord(record)) return false;
  }
  row = ReadHistoryRow(record);
  return true;
}

}  // namespace xferview
