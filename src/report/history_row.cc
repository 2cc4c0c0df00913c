#include "report/history_row.h"

#include <cstdio>

namespace xferview {

namespace {

constexpr std::size_t kFieldCount = 7;
// Counts of a day fit in 16 bits; nine digits leave room and never overflow.
constexpr std::size_t kMostDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits alone, at least one and at most kMostDigits, after an optional "-".
bool ReadCount(std::string_view text, long& number) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > kMostDigits) return false;
  number = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    number = number * 10 + (c - '0');
  }
  if (negative) number = -number;
  return true;
}

bool ReadDigits(std::string_view text, int& number) {
  long value = 0;
  if (text.empty() || text[0] == '-' || !ReadCount(text, value)) return false;
  number = static_cast<int>(value);
  return true;
}

bool ReadDay(std::string_view text, CalendarDay& day) {
  if (text.size() != sizeof("YYYY-MM-DD") - 1 || text[4] != '-' || text[7] != '-') return false;
  int year = 0;
  int month = 0;
  int day_of_month = 0;
  if (!ReadDigits(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), month) ||
      !ReadDigits(text.substr(8, 2), day_of_month) || !IsDosDay(year, month, day_of_month)) {
    return false;
  }
  day = MakeDay(year, month, day_of_month);
  return true;
}

}  // namespace

bool IsTimeOfDay(std::string_view text) {
  int hour = 0;
  int minute = 0;
  return text.size() == 5 && text[2] == ':' && ReadDigits(text.substr(0, 2), hour) &&
         ReadDigits(text.substr(3, 2), minute) && hour <= 23 && minute <= 59;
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
  if (!ReadDay(f[0], row.day) || f[2].empty() || !ReadCount(f[3], row.imported) ||
      !ReadCount(f[4], row.exported) || (!f[5].empty() && !IsTimeOfDay(f[5])) || !ReadCount(f[6], row.runs) ||
      row.runs < 1) {
    return std::nullopt;
  }
  row.network = f[1];
  row.log_type = f[2];
  row.last_transfer = f[5];
  return row;
}

std::string WriteHistoryRow(const HistoryRow& row) {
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

std::string DayText(const CalendarDay& day) {
  char text[32];  // YYYY-MM-DD, with room for any int
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

bool HistoryReader::Read(CsvRecord& record, std::optional<HistoryRow>& row) {
  if (!records_.ReadRecord(record)) return false;
  if (at_start_) {
    at_start_ = false;
    headed_ = record.text == kHistoryHeader;
    if (headed_ && !records_.ReadRecord(record)) return false;
  }
  row = ReadHistoryRow(record);
  return true;
}

}  // namespace xferview
