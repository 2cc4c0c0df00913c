// libFuzzer harness of the history file of --history and --stats: any
// bytes as the file, read record by record as both of them read it, up to a
// line longer than any row. Lines must rise from record to record; a row must hold a day of 1980 to 2099,
// a time of day or none, and at least one run, and must read back as it was
// from the record it is written as; the rows that cannot be read are told
// in one line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar_day.h"
#include "platform/fake_platform.h"
#include "report/history_row.h"
#include "report/unreadable_rows.h"
#include "text/csv_records.h"
#include "text/text_stream.h"

namespace {

using namespace xferview;

constexpr long kLargestCount = 999999999;  // nine digits

bool RowInBounds(const HistoryRow& row) {
  return IsDosDay(row.day.year, row.day.month, row.day.day) && !row.log_type.empty() &&
         (row.last_transfer.empty() || IsTimeOfDay(row.last_transfer)) && row.runs >= 1 && row.runs <= kLargestCount &&
         row.imported >= -kLargestCount && row.imported <= kLargestCount && row.exported >= -kLargestCount &&
         row.exported <= kLargestCount;
}

bool SameRow(const HistoryRow& a, const HistoryRow& b) {
  return a.day == b.day && a.network == b.network && a.log_type == b.log_type && a.imported == b.imported &&
         a.exported == b.exported && a.last_transfer == b.last_transfer && a.runs == b.runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FakePlatform platform;
  platform.files["HISTORY.CSV"] = bytes;
  const long lines_in_file = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;

  std::vector<HistoryRow> rows;
  std::vector<long> unreadable;
  {
    HistoryReader reader(platform.OpenForReading("HISTORY.CSV"));
    CsvRecord record;
    std::optional<HistoryRow> row;
    long last_line = 0;
    while (reader.Read(record, row)) {
      if (record.line <= last_line || record.line > lines_in_file || record.fields.empty()) __builtin_trap();
      // A record is one line, and bounded.
      if (record.text.find('\n') != std::string::npos || record.text.size() > kLongestHistoryLine) __builtin_trap();
      last_line = record.line;
      if (!row) {
        unreadable.push_back(record.line);
        continue;
      }
      if (!record.well_formed || !RowInBounds(*row)) __builtin_trap();
      rows.push_back(*row);
    }
    if (reader.failed() && reader.too_long_line() == 0) __builtin_trap();
  }

  // Every row as the update writes it back, read again.
  std::string written;
  for (const HistoryRow& row : rows) written += WriteHistoryRow(row) + "\r\n";
  platform.files["WRITTEN.CSV"] = written;
  CsvReader again(platform.OpenForReading("WRITTEN.CSV"), kLongestHistoryLine);
  CsvRecord record;
  for (const HistoryRow& row : rows) {
    if (!again.ReadRecord(record)) __builtin_trap();
    const std::optional<HistoryRow> read = ReadHistoryRow(record);
    if (!read || !SameRow(*read, row)) __builtin_trap();
  }
  if (again.ReadRecord(record)) __builtin_trap();

  // One warning line, whatever the number of rows.
  ConsoleStream console(platform);
  TellUnreadableRows(console, "HISTORY.CSV", unreadable);
  const auto line_ends = std::count(platform.console.begin(), platform.console.end(), '\n');
  if (line_ends != (unreadable.empty() ? 0 : 1)) __builtin_trap();
  if (!unreadable.empty() && platform.console.back() != '\n') __builtin_trap();
  return 0;
}
