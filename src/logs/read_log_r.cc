// The log of the mail program of letter R, kept in time order with today's
// lines at its end: from the first line that holds today's date (01/03/94)
// on, every line goes to the details text, and the lines that name "Export"
// or "Import" carry their message count from column 36 on.
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

// Columns 9 to 13 of the first line of today hold the time.
constexpr std::size_t kTimeColumn = 9;
// A counted line that ends before this column adds 0.
constexpr std::size_t kCountColumn = 36;

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  LineView line;
  // The lines before the first of today are passed over unread.
  if (!log.ReadLineHolding(summary.date_pattern.view(), line)) return;

  // The first line of today gives the stamp, and counts for both keywords.
  // The counts are 0 here, so adding gives what this line says.
  summary.transfer_found = true;
  MakeStampWithPattern(summary, line, kTimeColumn);
  AppendDetails(summary, line.View());
  if (Holds(line, "Export")) AddNumberAt(summary.exported_count, line, kCountColumn);
  if (Holds(line, "Import")) AddNumberAt(summary.imported_count, line, kCountColumn);

  // Every later line is today's, whatever it holds; one that names both
  // keywords counts as an export only.
  while (log.ReadLine(line)) {
    AppendDetails(summary, line.View());
    if (Holds(line, "Export")) {
      AddNumberAt(summary.exported_count, line, kCountColumn);
    } else if (Holds(line, "Import")) {
      AddNumberAt(summary.imported_count, line, kCountColumn);
    }
  }
}

// The not-found report of this log leaves out the line that names a
// communication error.
constexpr LogReader kReader{DatePatternForm::kMonthFirstSlash, ProgressLines::kLogPath,
                            /*reports_communication_error=*/false, /*remakes_month_first=*/false, ApplyLineRules};

}  // namespace

LogReading ReadLogR(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
