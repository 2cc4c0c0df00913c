// The log of the mail program of letter T: each run begins with a header
// line that carries the date year-first (94-01-03) in columns 16 to 23 and
// the time in columns 28 to 32, followed at once by an export run framed by
// "EXPORT started" and "EXPORT completed" or an import run framed by
// "IMPORT started" and "IMPORT completed" (or ">>>").
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

constexpr std::size_t kTimeColumn = 28;
constexpr std::size_t kDateColumn = 16;
// Count lines carry their number at the start, after any blanks.
constexpr std::size_t kCountColumn = 0;

struct Section {
  std::string_view count_keyword;
  std::string_view end_keyword;
  std::string_view other_end_keyword;  // empty: none
};

constexpr Section kExportSection{"messages exported", "EXPORT completed", {}};
constexpr Section kImportSection{"messages imported", "IMPORT completed", ">>>"};

// Reads the lines after a start line up to the end line, which goes to the
// details text, or to the end of the file. The lines are not tested for the
// date, so a run that crosses midnight is read to its end. The last line
// read stays in `line`.
void ReadSection(DosTextReader& log, LineView& line, const Section& section, std::int16_t& count,
                 TransferSummary& summary) {
  while (log.ReadLine(line)) {
    if (Holds(line, section.count_keyword)) AddNumberAt(count, line, kCountColumn);
    const bool ends = Holds(line, section.end_keyword) ||
                      (!section.other_end_keyword.empty() && Holds(line, section.other_end_keyword));
    if (ends) {
      AppendDetails(summary, line.View());
      return;
    }
  }
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  LineView line;
  // Outside a run, lines without today's date are passed over unread.
  while (log.ReadLineHolding(summary.date_pattern.view(), line)) {
    if (IsEmptyLine(line) || FirstChar(line) == '-') continue;  // rule lines hold no header
    summary.transfer_found = true;
    MakeStampFromColumns(summary, line, kTimeColumn, kDateColumn);
    // The line after a header opens the run; it is never a header itself.
    // At the end of the file there is no run to read.
    if (!log.ReadLine(line)) return;
    if (Holds(line, "EXPORT started")) ReadSection(log, line, kExportSection, summary.exported_count, summary);
    // Only the line now current can open an import run: one that follows an
    // export run without a header of its own is passed over.
    if (Holds(line, "IMPORT started")) ReadSection(log, line, kImportSection, summary.imported_count, summary);
  }
}

// The date pattern is remade month-first after the log is read, since the
// report message dates itself that way.
constexpr LogReader kReader{DatePatternForm::kYearFirst, ProgressLines::kLogPathAndDate,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogT(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
