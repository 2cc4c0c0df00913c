// The log of the mail program of letters PC: event lines that begin with the
// date (01-03-94) and the time, export runs opened by an event line that
// names "Export" and ended by "EXPORT Facility Done", import runs opened by
// one that names "Import" and ended by "IMPORT Facility Done".
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

// Count lines carry their number from this column on.
constexpr std::size_t kCountColumn = 26;

// Columns 10 to 14 of an event line hold the time, columns 0 to 7 the date.
constexpr std::size_t kTimeColumn = 10;
constexpr std::size_t kDateColumn = 0;

// Every test is made on its own, so a line may be appended twice.
void ReadExportSection(DosTextReader& log, LineView& line, TransferSummary& summary) {
  while (log.ReadLine(line)) {
    if (Holds(line, "sent to")) AppendDetails(summary, line.View());
    if (Holds(line, "requested from")) AppendDetails(summary, line.View());
    if (Holds(line, "Request Filled")) AppendDetails(summary, line.View());
    if (Holds(line, "Messages Exported")) AddNumberAt(summary.exported_count, line, kCountColumn);
    if (Holds(line, "EXPORT Facility Done")) return;
  }
}

// An error in an import run is a failed transfer, unless a later date line
// of today sets the flag again.
void ReadImportSection(DosTextReader& log, LineView& line, TransferSummary& summary) {
  while (log.ReadLine(line)) {
    if (Holds(line, "ERROR ")) {
      summary.transfer_found = false;
      AppendDetails(summary, line.View());
    }
    if (Holds(line, "Messages Imported")) AddNumberAt(summary.imported_count, line, kCountColumn);
    if (Holds(line, "File Received")) AppendDetails(summary, line.View());
    if (Holds(line, "IMPORT Facility Done")) return;
  }
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  LineView line;
  // Lines without today's date are passed over unread.
  while (log.ReadLineHolding(summary.date_pattern.view(), line)) {
    if (BeginsWithStarOrSpace(line)) continue;
    summary.transfer_found = true;
    if (Holds(line, "Export")) {
      MakeStampFromColumns(summary, line, kTimeColumn, kDateColumn);
      ReadExportSection(log, line, summary);
    } else if (Holds(line, "Import")) {
      MakeStampFromColumns(summary, line, kTimeColumn, kDateColumn);
      ReadImportSection(log, line, summary);
    }
  }
}

constexpr LogReader kReader{DatePatternForm::kMonthFirstDash, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/false, ApplyLineRules};

}  // namespace

LogReading ReadLogPC(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
