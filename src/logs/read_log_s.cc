// The log of SBBSecho, the tosser of letter S (sbbsecho.log): every line
// begins with the board's local time, "1994-01-03 14:05:09 " (SBBSecho's
// default LogTimeFormat), and each run signs off with one line of its counts:
//   SBBSecho (PID 4242) exiting with error level 0, Packets(1 imported,
//   1 sent), NetMail(2 imported, 0 exported, 0 packed), EchoMail(12
//   imported, 3 exported)
// (one line in the log), each bracket there only when one of its counts is
// not 0. A run also logs one line per area that it tossed into, scanned out
// of or found dupes in.
//
// Nothing in the log tells a packet of the board's local inbound from one
// of the network: the board's own posts (--packet) are taken out of the
// counts by the record of them (PostTaking). Their runs may be of an
// earlier day, so while a post of an earlier day is open the lines from
// its time on are read as well, for what their runs took.
#include <string>

#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/post_taking.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"
#include "text/decimal_digits.h"
#include "text/formatted_text.h"

namespace xferview {

namespace {

// "1994-01-03 14:05:09 ": the date, a blank, the time, a blank.
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kTimeColumn = 11;
constexpr std::size_t kTextColumn = 20;
constexpr std::size_t kStampWidth = kTextColumn - 1;

// Whether the line begins with a stamp of the default form, of any day.
bool HasStamp(std::string_view line) {
  if (line.size() <= kTextColumn) return false;
  for (std::size_t at = 0; at < kDateWidth; ++at) {
    if (at == 4 || at == 7 ? line[at] != '-' : !IsDecimalDigit(line[at])) return false;
  }
  return line[kDateWidth] == ' ' && HoldsClockTime(line, kTimeColumn) && line[kTextColumn - 1] == ' ';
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

// What a reader holds while it reads: the lines, the posts, and how many
// echomails of the posts the area lines of the run being read imported.
struct SbbsechoReading {
  explicit SbbsechoReading(const ReadingState& state) : r(state), posts(state.posted) {}

  TossReading r;
  PostTaking posts;
  std::int32_t echomail_posts = 0;
};

// The count of "Imported: %5u msgs ..." written as `count`, the rest of
// the line as it was.
std::string WithImportedCount(std::string_view text, std::int32_t count) {
  constexpr std::string_view kLabel = "Imported: ";
  std::size_t at = kLabel.size();
  std::int32_t old_count = 0;
  if (!ReadCount(text, at, old_count)) return std::string(text);
  char digits[16];
  return std::string(kLabel) + std::string(FormatInto(digits, "%5d", static_cast<int>(count)).kept) +
         std::string(text.substr(at));
}

// "Imported:     1 msgs code <- TAG": what of it are the board's own
// posts is taken, and the line goes to the details of today, the posts
// apart as local mail.
void ApplyImportedLine(SbbsechoReading& s, std::string_view text, bool of_today) {
  std::int32_t count = 0;
  std::size_t at = std::string_view("Imported: ").size();
  std::int32_t taken = 0;
  if (ReadCount(text, at, count)) {
    std::string_view tag = text.substr(text.rfind(" <- ") + 4);
    while (!tag.empty() && (tag.back() == '\n' || tag.back() == '\r')) tag.remove_suffix(1);
    taken = s.posts.TakeEchomail(s.r.line.View().substr(0, kStampWidth), tag, count);
  }
  s.echomail_posts += taken;
  if (!of_today) return;
  if (taken == 0) {
    AppendMarkedDetails(s.r.summary, AreaMark::kIn, text);
    return;
  }
  if (count > taken) AppendMarkedDetails(s.r.summary, AreaMark::kIn, WithImportedCount(text, count - taken));
  AppendMarkedDetails(s.r.summary, AreaMark::kLocal, WithImportedCount(text, taken));
}

// A run's sign-off gives its counts, whatever its error level: a run that
// failed after it tossed (error level 1) has its mail in the base all the
// same, and the sign-off of a failed run goes to the details. Netmail sent
// is the packed count alone: SBBSecho packs the netmail that it exported
// from the board's base along with every other *.MSG file. The board's own
// posts that the run took are not counted. A run that moved nothing else
// (a sign-off without brackets at LogLevel Debug) is no transfer.
void ReadSignOff(SbbsechoReading& s, std::string_view text, bool of_today) {
  const std::int32_t echomail_posts = s.echomail_posts;
  s.echomail_posts = 0;
  constexpr std::string_view kLevel = " exiting with error level ";
  const std::size_t level_at = text.find(kLevel);
  if (level_at == std::string_view::npos) return;
  std::size_t at = level_at + kLevel.size();
  std::int32_t level = 0;
  if (!ReadCount(text, at, level)) return;
  const std::string_view line = s.r.line.View();
  Bracket netmail = ReadBracket(text, "NetMail(", /*has_packed=*/true);
  Bracket echomail = ReadBracket(text, "EchoMail(", /*has_packed=*/false);
  netmail.imported -= s.posts.TakeNetmail(line.substr(0, kStampWidth), netmail.imported);
  echomail.imported -= std::min(echomail_posts, echomail.imported);
  if (!of_today) return;
  TransferSummary& summary = s.r.summary;
  if (level != 0) AppendMarkedDetails(summary, AreaMark::kFailed, text);
  const std::string_view time = line.substr(kTimeColumn);
  CountMoved(s.r, summary.imported_count, netmail.imported, time);
  CountMoved(s.r, summary.imported_count, echomail.imported, time);
  CountMoved(s.r, summary.exported_count, netmail.packed, time);
  CountMoved(s.r, summary.exported_count, echomail.exported, time);
}

// A log of another LogTimeFormat holds no line that could be told to be
// today's: that is told, rather than taken for a day without mail.
void WarnOfUndatedLog(const ReadingState& state) {
  FixedText<256> warning("xferview: warning: the lines of ");
  warning.Append(state.settings.log_path.view());
  warning.Append(" could not be dated (SBBSecho's LogTimeFormat must be %Y-%m-%d %H:%M:%S)\n");
  state.platform.WriteStandardError(warning.view());
}

// A line of today, or of an earlier day for the posts that its run took.
void ApplyLine(SbbsechoReading& s, bool of_today) {
  const std::string_view text = s.r.line.From(kTextColumn);
  AreaMark mark = AreaMark::kIn;
  if (ReadAreaLine(text, mark)) {
    if (mark == AreaMark::kIn) {
      ApplyImportedLine(s, text, of_today);
    } else if (of_today) {
      AppendMarkedDetails(s.r.summary, mark, text);
    }
  } else if (StartsWith(text, "SBBSecho (PID ")) {
    ReadSignOff(s, text, of_today);
  }
}

enum class LineDay { kPassedOver, kEarlier, kToday };

// Today's lines are read, and the lines of earlier days at or after the
// time of `earliest`, the earliest post still open.
LineDay DayOfLine(std::string_view line, std::string_view today, std::string_view earliest) {
  if (!HasStamp(line)) return LineDay::kPassedOver;
  const std::string_view date = line.substr(0, kDateWidth);
  if (date == today) return LineDay::kToday;
  if (earliest.empty() || date > today || line.substr(0, kStampWidth) < earliest) return LineDay::kPassedOver;
  return LineDay::kEarlier;
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  SbbsechoReading s(state);
  TossReading& r = s.r;
  // SBBSecho stamps every line it writes: the first tells the log's form.
  if (!log.ReadLine(r.piece)) return;
  if (!HasStamp(r.piece.View())) WarnOfUndatedLog(state);
  const std::string_view earliest = s.posts.EarliestOpen();
  // Until today's first line, every line when a post of an earlier day is
  // open; then only those that hold today's date.
  bool reads_earlier_days = !earliest.empty() && earliest.substr(0, kDateWidth) < r.today;
  do {
    const LineDay day = DayOfLine(r.piece.View(), r.today, reads_earlier_days ? earliest : std::string_view());
    if (day == LineDay::kPassedOver) continue;
    if (day == LineDay::kToday) reads_earlier_days = false;
    r.line.Read(log, r.piece);
    ApplyLine(s, day == LineDay::kToday);
  } while (reads_earlier_days ? log.ReadLine(r.piece) : log.ReadLineHolding(r.today, r.piece));
}

constexpr LogReader kReader{DatePatternForm::kIso, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogS(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
