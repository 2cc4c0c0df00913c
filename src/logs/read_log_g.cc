// The log of the mail program of letter G: one line per transfer with a
// hub, its message count at the start, "Exported" or "Imported", the hub's
// name, the date (01/03/94) and, at the end of the line, the time with
// seconds (14:05:09).
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

constexpr std::size_t kCountColumn = 0;
// The time "hh:mm" ends where ":ss" and the line end begin: it stands 9 to
// 5 places before the end of the line, its line end counted.
constexpr std::size_t kTimeFromEnd = 9;

// The line end is counted even when the last line has none, so the time of
// such a line is taken one place further left (" 14:0" of 14:05:09). A line
// too short to hold the time gives its first five columns instead.
std::size_t TimeColumn(const LineView& line) { return line.length >= kTimeFromEnd ? line.length - kTimeFromEnd : 0; }

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  LineView line;
  // Lines without today's date are passed over unread.
  while (log.ReadLineHolding(summary.date_pattern.view(), line)) {
    // An empty hub name is found in every line.
    if (!Holds(line, state.settings.hub_name.view())) continue;
    summary.transfer_found = true;
    if (Holds(line, "Exported")) AddNumberAt(summary.exported_count, line, kCountColumn);
    if (Holds(line, "Imported")) AddNumberAt(summary.imported_count, line, kCountColumn);
    MakeStampWithPattern(summary, line, TimeColumn(line));
  }
}

constexpr LogReader kReader{DatePatternForm::kMonthFirstSlash, ProgressLines::kLogPathAndHub,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/false, ApplyLineRules};

}  // namespace

LogReading ReadLogG(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
