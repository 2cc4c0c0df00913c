// One row of the history file: the figures of one day of one network, as
// the last run of that day found them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/calendar_day.h"
#include "text/csv_records.h"

namespace xferview {

// The first line of every history file.
inline constexpr std::string_view kHistoryHeader = "day,network,log_type,imported,exported,last_transfer,runs";

struct HistoryRow {
  CalendarDay day{};
  std::string network;   // UTF-8
  std::string log_type;  // the letters of configuration line 3: T, PC, R, P, G, I
  long imported = 0;
  long exported = 0;
  std::string last_transfer;  // hh:mm, or empty when the log gives no time
  long runs = 1;              // the runs that recorded this day

  // Rows stand in order of day, then network (by their UTF-8 bytes, which is
  // the order of their characters).
  bool SameKey(const HistoryRow& other) const { return day == other.day && network == other.network; }
  bool KeyBefore(const HistoryRow& other) const;
};

// The row of a record, or nothing when the record cannot be read as one:
// not seven fields, a day that is no day of 1980 to 2099, a count that is
// no number, a time that is not hh:mm, runs below 1.
std::optional<HistoryRow> ReadHistoryRow(const CsvRecord& record);

// A line of a history file is no row when it is longer than this. The
// longest row that xferview writes has 118 bytes (a network name of 24
// characters of three UTF-8 bytes each, in quotes); a hand edit may quote
// every field and lengthen a name, but a line of more than 1 KiB (a file of
// another kind, a device that never ends a line) is read no further.
inline constexpr std::size_t kLongestHistoryLine = 1024;

// The records of a history file after its header line: a first line that
// is not the header (a file begun by hand, or another program's) is a
// record as any other, and headed() tells it.
class HistoryReader {
 public:
  explicit HistoryReader(std::unique_ptr<ByteSource> source) : records_(std::move(source), kLongestHistoryLine) {}

  // The next record and its row (nothing when the record cannot be read as
  // one); false at the end of the file, after a read error and at a line
  // longer than kLongestHistoryLine, which failed() tells apart from the
  // end and too_long_line() from each other.
  bool Read(CsvRecord& record, std::optional<HistoryRow>& row);
  bool failed() const { return records_.failed(); }
  long too_long_line() const { return records_.too_long_line(); }
  // After the first Read: whether the file began with the header line.
  bool headed() const { return headed_; }

 private:
  CsvReader records_;
  bool at_start_ = true;
  bool headed_ = false;
};

// The record of a row, without its line end.
std::string WriteHistoryRow(const HistoryRow& row);

// Whether `text` is a time of day as hh:mm, 00:00 to 23:59.
bool IsTimeOfDay(std::string_view text);

// YYYY-MM-DD.
std::string DayText(const CalendarDay& day);

}  // namespace xferview
