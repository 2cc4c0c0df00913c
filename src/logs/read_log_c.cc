// The log of CrashMail II, the tosser of letter C (the LOGFILE of
// crashmail.prefs): every line is "<flag> 03-Jan-94 14:05:09 <text>", a
// category character, the day, the time. A toss ends with three lines of
// totals,
//      Total ->     Read messages:      8     Written messages:      0
//   Imported -> Imported messages:      8      Routed netmails:      0
//        Bad ->      Bad messages:      0   Duplicate messages:      0
// after one line per area ("Area TESTNET.GENERAL -- 5 messages"); a scan
// ends with "3 messages exported", "1 message exported" or "No messages
// exported".
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"

namespace xferview {

namespace {

// "= 03-Jan-94 14:05:09 ": the flag, a blank, the day, a blank, the time, a
// blank.
constexpr std::size_t kDateColumn = 2;
constexpr std::size_t kTimeColumn = 12;
constexpr std::size_t kTextColumn = 21;

bool HasStampOfToday(std::string_view line, std::string_view date) {
  return line.size() > kTextColumn && line[0] != ' ' && line[1] == ' ' &&
         line.substr(kDateColumn, date.size()) == date && line[kTimeColumn - 1] == ' ' &&
         HoldsClockTime(line, kTimeColumn) && line[kTextColumn - 1] == ' ';
}

// "Area NETMAIL -- 3 messages", "Area TESTNET.GENERAL -- 0 messages (1 dupes)".
bool IsAreaLine(std::string_view text) {
  if (!StartsWith(text, "Area ")) return false;
  const std::size_t dashes = text.find(" -- ");
  if (dashes == std::string_view::npos) return false;
  std::size_t at = dashes + 4;
  std::int32_t count = 0;
  return ReadCount(text, at, count) && StartsWith(text.substr(at), " message");
}

// The count of an export line; false when the text is none.
bool ReadExportLine(std::string_view text, std::int32_t& count) {
  const std::string_view words = text.substr(0, text.find('\n'));
  if (words == "No messages exported") {
    count = 0;
    return true;
  }
  std::size_t at = 0;
  if (!ReadCount(words, at, count)) return false;
  return words.substr(at) == (count == 1 ? " message exported" : " messages exported");
}

void ApplyLineRules(DosTextReader& log, RunContext& run) {
  TossReading r(run);
  while (r.ReadStampedLine(log, HasStampOfToday)) {
    const std::string_view text = r.line.From(kTextColumn);
    std::int32_t count = 0;
    bool counts_a_run = true;
    // NOLINTNEXTLINE(bugprone-branch-clone): the totals and an export line both count exported messages
    if (StartsWith(text, "   Total -> ") && CountAfter(text, "Written messages:", count)) {
      AddCount(r.summary.exported_count, count);
    } else if (StartsWith(text, "Imported -> ") && CountAfter(text, "Imported messages:", count)) {
      AddCount(r.summary.imported_count, count);
    } else if (StartsWith(text, "     Bad -> ") && CountAfter(text, "Bad messages:", count)) {
      // Counted neither way; it ends the totals of a toss.
    } else if (ReadExportLine(text, count)) {
      AddCount(r.summary.exported_count, count);
    } else {
      counts_a_run = false;
      if (IsAreaLine(text)) AppendDetails(r.summary, text);
    }
    if (counts_a_run) {
      r.summary.transfer_found = true;
      MakeTossStamp(r.summary, r.line.From(kTimeColumn), r.month_first_date);
    }
  }
}

constexpr LogReader kReader{DatePatternForm::kDayMonth, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

int ReadLogC(RunContext& run) { return RunLogReader(run, kReader); }

}  // namespace xferview
