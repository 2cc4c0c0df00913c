// The log of hpt, the tosser of letter H (hpt.log): each run opens with a
// header that alone carries the date,
//   ----------  Mon 03 Jan 1994, hpt/lnx 1.9.0
// then one line per event, "<key> <HH:MM:SS>  <text>", and ends with an
// empty line. A toss and a scan each log their counts in a Statistics
// block, a toss also one line per area it tossed into.
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"

namespace xferview {

namespace {

constexpr std::string_view kHeaderStart = "----------  ";
// "4 04:15:03  ": the key, a blank, the time, two blanks.
constexpr std::size_t kTimeColumn = 2;
constexpr std::size_t kTextColumn = 12;

bool IsRunHeader(std::string_view line) { return StartsWith(line, kHeaderStart); }

bool IsRunHeaderOfToday(std::string_view line, std::string_view date) {
  return IsRunHeader(line) && line.substr(kHeaderStart.size(), date.size()) == date;
}

bool IsEventLine(std::string_view line) {
  return line.size() > kTextColumn && line[0] != ' ' && line[1] == ' ' && HoldsClockTime(line, kTimeColumn) &&
         line.substr(kTextColumn - 2, 2) == "  ";
}

// The counts of a run come only from the lines after a Statistics line of
// the run, which `in_statistics` tells.
void ApplyEventLine(std::string_view line, const DateText& month_first_date, bool& in_statistics,
                    TransferSummary& summary) {
  if (!IsEventLine(line)) return;
  const std::string_view text = line.substr(kTextColumn);
  if (StartsWith(text, "Statistics")) {
    // "Statistics:" of a toss, "Statistics" of a scan.
    in_statistics = true;
    summary.transfer_found = true;
    MakeTossStamp(summary, line.substr(kTimeColumn), month_first_date);
  } else if (StartsWith(text, "echo area ") || StartsWith(text, "netmail area ")) {
    AppendDetails(summary, text);
  } else if (in_statistics) {
    std::int32_t count = 0;
    if (CountAfter(text, "netMail:", count)) AddCount(summary.imported_count, count);
    if (CountAfter(text, "echoMail:", count)) AddCount(summary.imported_count, count);
    if (CountAfter(text, "exported:", count)) AddCount(summary.exported_count, count);
  }
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TossReading r(state);
  bool at_header = false;  // r.line holds the header that ended a run
  for (;;) {
    // The runs of other days are passed over unread, up to a line that
    // holds today's date.
    if (!at_header) {
      if (!log.ReadLineHolding(r.today, r.piece)) return;
      r.line.Read(log, r.piece);
    }
    at_header = false;
    if (!IsRunHeaderOfToday(r.line.View(), r.today)) continue;
    // The run lasts to its empty line, or to the next header if that is
    // missing.
    bool in_statistics = false;
    while (log.ReadLine(r.piece) && !IsEmptyLine(r.piece)) {
      r.line.Read(log, r.piece);
      if (IsRunHeader(r.line.View())) {
        at_header = true;
        break;
      }
      ApplyEventLine(r.line.View(), r.month_first_date, in_statistics, r.summary);
    }
  }
}

constexpr LogReader kReader{DatePatternForm::kWeekday, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogH(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
