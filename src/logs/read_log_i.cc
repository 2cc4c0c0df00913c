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

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  const std::string_view today = summary.date_pattern.view();
  RecordPlace place;
  LineView line;
  for (;;) {
    // The records of other days are passed over by the count of their
    // lines; the reader goes line by line only where it must look.
    log.PassOverRecordsWithout(today, place);
    if (!log.ReadLine(line)) return;
    // A second line, or the first empty line where a first line is due, is
    // passed over; a second empty line is a record of another day.
    const bool first_line = !place.second_line_due && !(IsEmptyLine(line) && !place.empty_line_passed);
    if (!first_line || !Holds(line, today)) {
      place.PassOver(IsEmptyLine(line));
      continue;
    }
    place = {};  // the date line and its name line are one record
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

LogReading ReadLogI(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
