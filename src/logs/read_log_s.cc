// The log of SBBSecho, the tosser of letter S (sbbsecho.log): every line
// begins with the board's local time, "1994-01-03 14:05:09 " (SBBSecho's
// default LogTimeFormat), and each run signs off with one line of its counts:
//   SBBSecho (PID 4242) exiting with error level 0, Packets(1 imported,
//   1 sent), NetMail(2 imported, 0 exported, 0 packed), EchoMail(12
//   imported, 3 exported)
// (one line in the log), each bracket there only when one of its counts is
// not 0. A run also logs one line per area that it tossed into, scanned out
// of or found dupes in.
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"
#include "text/decimal_digits.h"

namespace xferview {

namespace {

// "1994-01-03 14:05:09 ": the date, a blank, the time, a blank.
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kTimeColumn = 11;
constexpr std::size_t kTextColumn = 20;

// Whether the line begins with a stamp of the default form, of any day.
bool HasStamp(std::string_view line) {
  if (line.size() <= kTextColumn) return false;
  for (std::size_t at = 0; at < kDateWidth; ++at) {
    if (at == 4 || at == 7 ? line[at] != '-' : !IsDecimalDigit(line[at])) return false;
  }
  return line[kDateWidth] == ' ' && HoldsClockTime(line, kTimeColumn) && line[kTextColumn - 1] == ' ';
}

// A line of today in the stamp's form: today's date at its start.
bool HasStampOfToday(std::string_view line, std::string_view date) {
  return line.substr(0, date.size()) == date && HasStamp(line);
}

// "Imported:    12 msgs 3 <- TESTNET.GENERAL", "Exported:     3 msgs 1 ->
// TESTNET.GENERAL" and "Duplicate:    2 detected in TESTNET.GENERAL" name
// one area; the lines "... msgs total" do not. Returns false for another line.
bool ReadAreaLine(std::string_view text, AreaMark& mark) {
  if (StartsWith(text, "Imported: ") && Contains(text, " msgs ") && Contains(text, " <- ")) {
    mark = AreaMark::kIn;
  } else if (StartsWith(text, "Exported: ") && Contains(text, " msgs ") && Contains(text, " -> ")) {
    mark = AreaMark::kOut;
  } else if (StartsWith(text, "Duplicate: ") && Contains(text, " detected in ")) {
    mark = AreaMark::kDupe;
  } else {
    return false;
  }
  return true;
}

// The counts of one bracket of a sign-off, "EchoMail(12 imported, 3
// exported)" or "NetMail(2 imported, 0 exported, 3 packed)"; all 0 when the
// bracket is missing or not of its form.
struct Bracket {
  std::int32_t imported = 0;
  std::int32_t exported = 0;
  std::int32_t packed = 0;
};

Bracket ReadBracket(std::string_view sign_off, std::string_view name, bool has_packed) {
  const std::size_t found = sign_off.find(name);
  if (found == std::string_view::npos) return {};
  std::size_t at = found + name.size();
  Bracket read;
  constexpr std::string_view kImported = " imported, ";
  constexpr std::string_view kExported = " exported";
  constexpr std::string_view kPacked = " packed)";
  if (!ReadCount(sign_off, at, read.imported) || !StartsWith(sign_off.substr(at), kImported)) return {};
  at += kImported.size();
  if (!ReadCount(sign_off, at, read.exported) || !StartsWith(sign_off.substr(at), kExported)) return {};
  at += kExported.size();
  if (!has_packed) return read;
  if (!StartsWith(sign_off.substr(at), ", ")) return {};
  at += 2;
  if (!ReadCount(sign_off, at, read.packed) || !StartsWith(sign_off.substr(at), kPacked)) return {};
  return read;
}

// A run's sign-off gives its counts, whatever its error level: a run that
// failed after it tossed (error level 1) has its mail in the base all the
// same, and the sign-off of a failed run goes to the details. Netmail sent
// is the packed count alone: SBBSecho packs the netmail that it exported
// from the board's base along with every other *.MSG file. A run that moved
// nothing (a sign-off without brackets at LogLevel Debug) is no transfer.
void ReadSignOff(std::string_view line, std::string_view text, const DateText& month_first_date,
                 TransferSummary& summary) {
  constexpr std::string_view kLevel = " exiting with error level ";
  const std::size_t level_at = text.find(kLevel);
  if (level_at == std::string_view::npos) return;
  std::size_t at = level_at + kLevel.size();
  std::int32_t level = 0;
  if (!ReadCount(text, at, level)) return;
  if (level != 0) AppendMarkedDetails(summary, AreaMark::kFailed, text);
  const Bracket netmail = ReadBracket(text, "NetMail(", /*has_packed=*/true);
  const Bracket echomail = ReadBracket(text, "EchoMail(", /*has_packed=*/false);
  const std::int32_t counts[] = {netmail.imported, echomail.imported, netmail.packed, echomail.exported};
  bool moved = false;
  for (const std::int32_t count : counts) moved = moved || count != 0;
  if (!moved) return;
  summary.transfer_found = true;
  MakeTossStamp(summary, line.substr(kTimeColumn), month_first_date);
  AddCount(summary.imported_count, netmail.imported);
  AddCount(summary.imported_count, echomail.imported);
  AddCount(summary.exported_count, netmail.packed);
  AddCount(summary.exported_count, echomail.exported);
}

// A log of another LogTimeFormat holds no line that could be told to be
// today's: that is told, rather than taken for a day without mail.
void WarnOfUndatedLog(const ReadingState& state) {
  FixedText<256> warning("xferview: warning: the lines of ");
  warning.Append(state.settings.log_path.view());
  warning.Append(" could not be dated (SBBSecho's LogTimeFormat must be %Y-%m-%d %H:%M:%S)\n");
  state.platform.WriteStandardError(warning.view());
}

void ApplyLine(TossReading& r) {
  const std::string_view text = r.line.From(kTextColumn);
  AreaMark mark = AreaMark::kIn;
  if (ReadAreaLine(text, mark)) {
    AppendMarkedDetails(r.summary, mark, text);
  } else if (StartsWith(text, "SBBSecho (PID ")) {
    ReadSignOff(r.line.View(), text, r.month_first_date, r.summary);
  }
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TossReading r(state);
  // SBBSecho stamps every line it writes: the first tells the log's form.
  if (!log.ReadLine(r.piece)) return;
  if (!HasStamp(r.piece.View())) WarnOfUndatedLog(state);
  if (HasStampOfToday(r.piece.View(), r.today)) {
    r.line.Read(log, r.piece);
    ApplyLine(r);
  }
  while (r.ReadStampedLine(log, HasStampOfToday)) ApplyLine(r);
}

constexpr LogReader kReader{DatePatternForm::kIso, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogS(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
