// The log of SBBSecho, the tosser of letter S (sbbsecho.log): every line
// begins with the board's local time, "1994-01-03 14:05:09 ", and each run
// signs off with one line of its counts:
//   SBBSecho (PID 4242) exiting with error level 0, Packets(1 imported,
//   1 sent), NetMail(2 imported, 0 exported, 0 packed), EchoMail(12
//   imported, 3 exported)
// (one line in the log), each bracket there only when one of its counts is
// not 0. A run also logs one line per area that it tossed into or scanned
// out of.
#include "logs/log_line.h"  // AppendDetails
#include "logs/log_readers.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"

namespace xferview {

namespace {

// "1994-01-03 14:05:09 ": the date, a blank, the time, a blank.
constexpr std::size_t kTimeColumn = 11;
constexpr std::size_t kTextColumn = 20;

// A line of today in the stamp's form: the date at its start, the time
// after one blank.
bool HasStampOfToday(std::string_view line, std::string_view date) {
  return line.substr(0, date.size()) == date && line.size() > kTextColumn && line[date.size()] == ' ' &&
         HoldsClockTime(line, kTimeColumn) && line[kTextColumn - 1] == ' ';
}

// "Imported:    12 msgs 3 <- TESTNET.GENERAL" and "Exported:     3 msgs 1
// -> TESTNET.GENERAL" name one area; the lines "... msgs total" do not.
bool IsAreaLine(std::string_view text) {
  return (StartsWith(text, "Imported: ") && Contains(text, " msgs ") && Contains(text, " <- ")) ||
         (StartsWith(text, "Exported: ") && Contains(text, " msgs ") && Contains(text, " -> "));
}

// The counts "NetMail(<i> imported, <x> exported" of a sign-off; both 0
// when the bracket is missing or not of that form.
void ReadBracket(std::string_view sign_off, std::string_view name, std::int32_t& imported,
                 std::int32_t& exported) {
  imported = 0;
  exported = 0;
  const std::size_t found = sign_off.find(name);
  if (found == std::string_view::npos) return;
  std::size_t at = found + name.size();
  constexpr std::string_view kImported = " imported, ";
  constexpr std::string_view kExported = " exported";
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (!ReadCount(sign_off, at, first) || !StartsWith(sign_off.substr(at), kImported)) return;
  at += kImported.size();
  if (!ReadCount(sign_off, at, second) || !StartsWith(sign_off.substr(at), kExported)) return;
  imported = first;
  exported = second;
}

// A run that ended with an error level other than 0 failed: it is no
// transfer, and what it counted is passed over, as the readers of the
// older programs pass over a failed session.
void ReadSignOff(std::string_view line, std::string_view text, const DateText& month_first_date,
                 TransferSummary& summary) {
  constexpr std::string_view kLevel = " exiting with error level ";
  const std::size_t level_at = text.find(kLevel);
  if (level_at == std::string_view::npos) return;
  std::size_t at = level_at + kLevel.size();
  std::int32_t level = 0;
  if (!ReadCount(text, at, level) || level != 0) return;
  summary.transfer_found = true;
  MakeTossStamp(summary, line.substr(kTimeColumn), month_first_date);
  for (const std::string_view bracket : {std::string_view("NetMail("), std::string_view("EchoMail(")}) {
    std::int32_t imported = 0;
    std::int32_t exported = 0;
    ReadBracket(text, bracket, imported, exported);
    AddCount(summary.imported_count, imported);
    AddCount(summary.exported_count, exported);
  }
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TossReading r(state);
  while (r.ReadStampedLine(log, HasStampOfToday)) {
    const std::string_view text = r.line.From(kTextColumn);
    if (IsAreaLine(text)) {
      AppendDetails(r.summary, text);
    } else if (StartsWith(text, "SBBSecho (PID ")) {
      ReadSignOff(r.line.View(), text, r.month_first_date, r.summary);
    }
  }
}

constexpr LogReader kReader{DatePatternForm::kIso, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogS(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
