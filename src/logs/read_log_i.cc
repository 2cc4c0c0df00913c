// The log of the program that imports publications for the reading door:
// two-line records, a line with the date of the import (01/03/94) and then
// a line whose text from column 1 on names the publication. Empty lines may
// stand between records.
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

// Column 0 of a name line is not part of the name.
constexpr std::size_t kNameColumn = 1;

std::string_view FromNameColumn(std::string_view text) {
  return text.size() > kNameColumn ? text.substr(kNameColumn) : std::string_view{};
}

// Only the last publication of today goes to the report, as "     =>" and
// its name line with the line end.
void SetDetails(TransferSummary& summary, const LineView& name_line) {
  summary.details.Assign("     =>");
  summary.details.Append(FromNameColumn(name_line.View()));
}

void ApplyLineRules(DosTextReader& log, RunContext& run) {
  TransferSummary& summary = run.summary;
  LineView line;
  for (;;) {
    // Records of other days without empty lines are passed over by the
    // count of their lines. After an odd count the line to come is the
    // second line of a record, and dropped.
    if (log.PassOverPlainLines(summary.date_pattern.view()) % 2 == 1 && !log.ReadLine(line)) return;
    if (!log.ReadLine(line)) return;
    // One empty line is passed over; a second one is taken as a record.
    if (IsEmptyLine(line) && !log.ReadLine(line)) return;
    // The date is sought once over the buffer, not in each line.
    if (!log.LineHolds(line, summary.date_pattern.view())) {
      if (!log.ReadLine(line)) return;  // the name line of another day
      continue;
    }
    summary.transfer_found = true;
    // The list holds 99 publications; those after them are passed over
    // with their name lines, and the list and the report keep the 99th.
    const bool listed = summary.publication_count < TransferSummary::kMaxPublications;
    if (listed) ++summary.publication_count;
    // A date line at the end of the file leaves its row empty.
    if (!log.ReadLine(line)) return;
    if (!listed) continue;
    SetDetails(summary, line);
    // The name is the line without its line end, cut to the row's 60
    // characters. A last line without a line end keeps all its characters.
    summary.publications[summary.publication_count - 1].Assign(FromNameColumn(line.Text()));
    summary.transfer_stamp.Assign(summary.date_pattern.view());
  }
}

constexpr LogReader kReader{DatePatternForm::kMonthFirstSlash, ProgressLines::kLogPathAndPublications,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/false, ApplyLineRules};

}  // namespace

int ReadLogI(RunContext& run) { return RunLogReader(run, kReader); }

}  // namespace xferview
