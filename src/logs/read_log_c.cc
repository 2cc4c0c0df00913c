// The log of CrashMail II, the tosser of letter C (the LOGFILE of
// crashmail.prefs): every line is "<flag> 03-Jan-94 14:05:09 <text>", a
// category character, the day, the time. A toss ends with three lines of
// totals,
//      Total ->     Read messages:      8     Written messages:      0
//   Imported -> Imported messages:      8      Routed netmails:      0
//        Bad ->      Bad messages:      0   Duplicate messages:      0
// after one line per area ("Area TESTNET.GENERAL -- 5 messages"); a scan
// ends with "3 messages exported", "1 message exported" or "No messages
// exported" (at LOGLEVEL 2 or more). Each run opens with "CrashMail II 1.7
// started successfully!"; a toss of a local folder (TOSSDIR dir NOSECURITY,
// the board's own posts) logs "Packets will be tossed without security
// checks" before its packets.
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

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TossReading r(state);
  // What the run tossed came from a local folder: its imported messages are
  // the board's own, not the network's; what it wrote for other nodes
  // went out all the same.
  bool local_toss = false;
  while (r.ReadStampedLine(log, HasStampOfToday)) {
    const std::string_view text = r.line.From(kTextColumn);
    std::int32_t count = 0;
    if (StartsWith(text, "CrashMail II ") && Contains(text, " started successfully!")) {
      local_toss = false;
    } else if (StartsWith(text, "Packets will be tossed without security checks")) {
      local_toss = true;
      // NOLINTNEXTLINE(bugprone-branch-clone): the totals and an export line both count exported messages
    } else if (StartsWith(text, "   Total -> ") && CountAfter(text, "Written messages:", count)) {
      CountMoved(r, r.summary.exported_count, count, r.line.From(kTimeColumn));
    } else if (StartsWith(text, "Imported -> ") && CountAfter(text, "Imported messages:", count)) {
      if (!local_toss) CountMoved(r, r.summary.imported_count, count, r.line.From(kTimeColumn));
    } else if (ReadExportLine(text, count)) {
      CountMoved(r, r.summary.exported_count, count, r.line.From(kTimeColumn));
    } else if (IsAreaLine(text)) {
      AppendMarkedDetails(r.summary, local_toss ? AreaMark::kLocal : AreaMark::kIn, text);
    }
  }
}

constexpr LogReader kReader{DatePatternForm::kDayMonth, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogC(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
