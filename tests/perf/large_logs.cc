/*
 * Makes synthetic mail logs of a wanted size, in nine log formats, and keeps them in temporary
 * files that go when their owner is destroyed. A table ties each log type's name to a function
 * that appends one exchange to a string. The writer calls that function for the days from January
 * 1, 1990 on, drawing counts and times from one seeded generator, and writes out each day's text
 * before it starts the next. The exchanges of the last day are made first but written last,
 * because their length decides how much is left for the days before.
 */
#include "large_logs.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace xferview_perf {

namespace {

struct Day {
  int year;
  int month;
  int day;
};

constexpr Day kFirstDay{1990, 1, 1};
// The day that history stops short of: loops run from kFirstDay while the day differs from this
// one, so kFirstDay must not be later or they would not end here.
constexpr Day kToday{1994, 1, 3};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month counts from 1 to 12. The leap-year test binds before the ?:, so 29 is chosen for a
// leap February alone: 29 for 1992-02, 28 for 1993-02.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Works on its own copy of the day and carries into month and year: 1993-12-31 gives 1994-01-01,
// and 1992-02-28 gives 1992-02-29.
Day NextDay(Day day) {
  if (++day.day > DaysInMonth(day.year, day.month)) {
    day.day = 1;
    if (++day.month > 12) {
      day.month = 1;
      ++day.year;
    }
  }
  return day;
}

bool SameDay(const Day& a, const Day& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

// Counts the first day but not kToday: 365 + 365 + 366 + 365 days for 1990 to 1993, and January 1
// and 2 of 1994, make 1463.
int HistoryDays() {
  int days = 0;
  for (Day day = kFirstDay; !SameDay(day, kToday); day = NextDay(day)) ++days;
  return days;
}

// A fixed sequence of small numbers.
class Numbers {
 public:
  // Gives 0 to limit - 1; limit must be above 0, as it is the divisor. The multiplication wraps
  // modulo 2^64 by design, and the shift keeps the upper 31 bits, since the low bits of such a
  // generator repeat with short periods.
  int Next(int limit) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(limit));
  }

 private:
  // The seed is fixed, so a new object starts the same sequence again. One more or one fewer draw
  // anywhere shifts all the numbers after it.
  std::uint64_t state_ = 19940103;
};

// The dates and the time of one run as each log type writes them.
struct RunDate {
  char month_first_dash[9];   // 01-03-94
  char month_first_slash[9];  // 01/03/94
  char year_first[9];         // 94-01-03
  char time[9];               // 14:05:09
  char short_time[6];         // 14:05
  char iso[16];               // 1994-01-03
  char weekday_form[32];      // Mon 03 Jan 1994
  char day_month[16];         // 03-Jan-94
};

// 0 for Sunday to 6 for Saturday.
int WeekdayOf(const Day& day) {
  // January and February count as months of the year before, so that a leap day falls at the end
  // of the counted year. For January 3, 1994: 1993 + 498 - 19 + 4 + 0 + 3 = 2479, and 2479 % 7 =
  // 1, Monday.
  static const int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int year = day.month < 3 ? day.year - 1 : day.year;
  return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[day.month - 1] + day.day) % 7;
}

// Three numbers of 0 to 99 in two digits each, joined by `separator`.
void JoinTwoDigits(char (&text)[9], int first, int second, int third, char separator) {
  const int numbers[] = {first, second, third};
  for (int at = 0; at < 3; ++at) {
    text[3 * at] = static_cast<char>('0' + numbers[at] / 10);
    text[3 * at + 1] = static_cast<char>('0' + numbers[at] % 10);
    // The third round puts a separator at index 8, which the terminator below then replaces.
    text[3 * at + 2] = separator;
  }
  text[8] = '\0';
}

// Fills every form from the same day and time, so the lines of one run agree whichever form they
// use. The minute counts from midnight and must be below 1440: 860 gives 14:20.
RunDate DateOf(const Day& day, int minute_of_day, int second) {
  RunDate date;
  const int year = day.year % 100;
  JoinTwoDigits(date.month_first_dash, day.month, day.day, year, '-');
  JoinTwoDigits(date.month_first_slash, day.month, day.day, year, '/');
  JoinTwoDigits(date.year_first, year, day.month, day.day, '-');
  JoinTwoDigits(date.time, minute_of_day / 60, minute_of_day % 60, second, ':');
  std::memcpy(date.short_time, date.time, 5);
  date.short_time[5] = '\0';
  static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The remainders leave real dates unchanged; they bound each number to its field's width, so the
  // text fits its array.
  std::snprintf(date.iso, sizeof date.iso, "%04d-%02d-%02d", day.year % 10000, day.month % 100, day.day % 100);
  std::snprintf(date.weekday_form, sizeof date.weekday_form, "%s %02d %s %04d", kWeekdays[WeekdayOf(day)],
                day.day % 100, kMonths[day.month - 1], day.year % 10000);
  std::snprintf(date.day_month, sizeof date.day_month, "%02d-%s-%02d", day.day % 100, kMonths[day.month - 1], year);
  return date;
}

// Appends printf-formatted text.
__attribute__((format(printf, 2, 3))) void Add(std::string& text, const char* format, ...) {
  char line[512];
  std::va_list arguments;
  va_start(arguments, format);
  // vsnprintf returns the full length of the text even if it had to cut it, and append below takes
  // that many characters from the buffer. One call must therefore format fewer than 512
  // characters; longer records are split over several calls.
  const int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  text.append(line, static_cast<std::size_t>(length));
}

// A remark longer than a piece of 127 characters, now and then.
void AddLongRemark(std::string& text, const char* start, Numbers& numbers) {
  // One call in eight adds a remark. With a start of two characters the line is 142 to 201
  // characters long before its line end.
  if (numbers.Next(8) != 0) return;
  text += start;
  text += "Housekeeping: message base packed, " + std::string(100 + numbers.Next(60), '.') + " done\r\n";
}

// One exchange with the hub (an export and an import run) in each log's
// own words; `today` keeps the counts small, so that a day's sums fit.
void AddRunT(std::string& text, const RunDate& date, Numbers& numbers) {
  text += "------------------------------------------------------------\r\n";
  Add(text, "Mail run at:    %s    %s\r\n", date.year_first, date.time);
  Add(text, "EXPORT started\r\n    %d messages exported\r\nEXPORT completed, 1 packet made\r\n", numbers.Next(90));
  text += "------------------------------------------------------------\r\n";
  Add(text, "Mail run at:    %s    %s\r\n", date.year_first, date.time);
  Add(text, "IMPORT started\r\n  %d messages imported\r\nIMPORT completed, %d packets read\r\n", numbers.Next(90),
      1 + numbers.Next(4));
}

// The numbers sent to 1:234/5 and exported in total are separate draws, so they need not agree
// within a run.
void AddRunPC(std::string& text, const RunDate& date, Numbers& numbers) {
  AddLongRemark(text, "* ", numbers);
  Add(text, "%s  %s Export to 1:234/5 (nightly)\r\n", date.month_first_dash, date.short_time);
  Add(text, "  %d messages sent to 1:234/5\r\n  Messages Exported ...... %d\r\n  EXPORT Facility Done\r\n",
      numbers.Next(40), numbers.Next(90));
  Add(text, "%s  %s Import from 1:234/5 (nightly)\r\n", date.month_first_dash, date.short_time);
  Add(text, "  File Received: %04X%04X.TU1, %d bytes\r\n  Messages Imported ...... %d\r\n  IMPORT Facility Done\r\n",
      numbers.Next(0x10000), numbers.Next(0x10000), numbers.Next(60000), numbers.Next(90));
  text += "* Poll of hub 1:234/5 ended, line dropped\r\n";
}

void AddRunR(std::string& text, const RunDate& date, Numbers& numbers) {
  Add(text, "%s %s Export to hub     %d\r\n", date.month_first_slash, date.time, numbers.Next(90));
  Add(text, "%s %s Import from hub   %d\r\n", date.month_first_slash, date.time, numbers.Next(90));
  Add(text, "%s %s Session closed\r\n", date.month_first_slash, date.time);
}

void AddRunP(std::string& text, const RunDate& date, Numbers& numbers) {
  AddLongRemark(text, "* ", numbers);
  Add(text, "%s  %s  Mail session begins\r\n", date.month_first_dash, date.short_time);
  Add(text, "  EXPORT Run\r\n    %d messages exported in %d areas\r\n  Export Done\r\n", numbers.Next(90),
      1 + numbers.Next(9));
  Add(text, "  IMPORT Run\r\n    %d messages imported in %d areas\r\n  IMPORT Done\r\n", numbers.Next(90),
      1 + numbers.Next(9));
  Add(text, "  NETPACK Run\r\n  Channel %d packed: %d messages\r\n  Skipping pack of channel %d\r\n  NETPACK Done\r\n",
      numbers.Next(20), numbers.Next(50), numbers.Next(20));
  text += "POSTLINK Done.\r\n";
}

void AddRunG(std::string& text, const RunDate& date, Numbers& numbers) {
  static const char* const kHubs[] = {"NORTH", "SOUTH", "EASTGATE"};
  // Drawn once, so that the export and the import line of a run name the same hub.
  const char* const hub = kHubs[numbers.Next(3)];
  Add(text, "    %2d Exported to %s on %s at %s\r\n", numbers.Next(90), hub, date.month_first_slash, date.time);
  Add(text, "    %2d Imported from %s on %s at %s\r\n", numbers.Next(90), hub, date.month_first_slash, date.time);
}

// Uses the date alone, so runs of one day differ only in the publication and the occasional empty
// line.
void AddRunI(std::string& text, const RunDate& date, Numbers& numbers) {
  static const char* const kPublications[] = {"Weekly Market Letter", "City Council Minutes", "Monthly Review",
                                              "Harbour Tide Tables", "Farm Prices Bulletin"};
  Add(text, "%s imported by the reading door\r\n %s\r\n", date.month_first_slash, kPublications[numbers.Next(5)]);
  if (numbers.Next(10) == 0) text += "\r\n";  // an empty line between records, now and then
}

// Today's tossers: a toss and a scan in each program's log, as those
// programs write them (LF line ends).
void AddRunS(std::string& text, const RunDate& date, Numbers& numbers) {
  const std::string stamp = std::string(date.iso) + " " + date.time + " ";
  const int pid = 1000 + numbers.Next(30000);
  // These counts are drawn ahead of the text because several lines repeat them: the area line, the
  // total and the closing line must show the same echomail number.
  const int netmail = numbers.Next(5);
  const int echomail = numbers.Next(90);
  Add(text, "%sSBBSecho (PID %d) invoked with options: -n\n", stamp.c_str(), pid);
  Add(text, "%sImporting %04x%04x.pkt (Type 2+, 3K) from 21:1/100 to 21:1/101\n", stamp.c_str(), numbers.Next(0x10000),
      numbers.Next(0x10000));
  Add(text, "%sImported: %5d msgs testnet <- TESTNET.GENERAL\n%sImported: %5d msgs total\n", stamp.c_str(), echomail,
      stamp.c_str(), echomail);
  const int exported = numbers.Next(40);
  Add(text, "%sExported: %5d msgs testnet -> TESTNET.GENERAL\n", stamp.c_str(), exported);
  Add(text,
      "%sSBBSecho (PID %d) exiting with error level 0, Packets(1 imported, 1 sent), NetMail(%d imported, 0 "
      "exported, 0 packed), EchoMail(%d imported, %d exported)\n",
      stamp.c_str(), pid, netmail, echomail, exported);
}

void AddRunH(std::string& text, const RunDate& date, Numbers& numbers) {
  // Kept in variables since the statistics show them singly and as a sum: 3 netmail and 11
  // echomail give 14 under both msgs and saved.
  const int netmail = numbers.Next(5);
  const int echomail = numbers.Next(90);
  const char* const t = date.time;
  Add(text, "----------  %s, hpt/lnx 1.9.0-cur 2021-02-21\n1 %s  Start\n4 %s  Start tossing...\n", date.weekday_form, t,
      t);
  Add(text, "4 %s  Statistics:\n4 %s       arc:     1   netMail:    %d   echoMail:    %d         CC:     0\n", t, t,
      netmail, echomail);
  Add(text, "4 %s     pkt's:     1      dupe:    0   passthru:     0   exported:     0\n", t);
  Add(text, "4 %s      msgs:    %d       bad:    0      saved:    %d      empty:     0\n", t, netmail + echomail,
      netmail + echomail);
  Add(text, "4 %s  Areas summary:\n4 %s  echo area TESTNET.GENERAL - %d msgs\n1 %s  End tossing\n1 %s  End\n\n", t, t,
      echomail, t, t);
  // The scan is a second block with its own dated header; its count appears both as msgs and as
  // exported.
  const int exported = numbers.Next(40);
  Add(text, "----------  %s, hpt/lnx 1.9.0-cur 2021-02-21\n1 %s  Start\n", date.weekday_form, t);
  Add(text, "D %s  Statistics\nD %s      areas:    2   msgs:      %d\nD %s      exported:    %d\n1 %s  End\n\n", t, t,
      exported, t, exported, t);
}

void AddRunC(std::string& text, const RunDate& date, Numbers& numbers) {
  const std::string stamp = std::string(date.day_month) + " " + date.time + " ";
  const char* const s = stamp.c_str();
  const int netmail = numbers.Next(5);
  const int echomail = numbers.Next(90);
  Add(text, "- %sCrashMail II 1.7 started successfully!\n^ %sTossing files in inbound...\n", s, s);
  Add(text, "^ %sTossing %04x%04x.pkt (2K) from 21:1/100.0 (%s) / pw, 4d\n", s, numbers.Next(0x10000),
      numbers.Next(0x10000), date.day_month);
  Add(text, "= %sArea NETMAIL -- %d messages\n= %sArea TESTNET.GENERAL -- %d messages\n", s, netmail, s, echomail);
  Add(text, "= %s   Total ->     Read messages: %6d     Written messages:      0\n", s, netmail + echomail);
  Add(text, "= %sImported -> Imported messages: %6d      Routed netmails:      0\n", s, netmail + echomail);
  Add(text, "= %s     Bad ->      Bad messages:      0   Duplicate messages:      0\n- %sCrashMail end\n", s, s);
  Add(text, "- %sCrashMail II 1.7 started successfully!\n^ %sScanning all areas for messages to export\n", s, s);
  // Exports 2 to 41 messages, never none.
  Add(text, "= %s%d messages exported\n- %sCrashMail end\n", s, 2 + numbers.Next(40), s);
}

using AddRun = void (*)(std::string&, const RunDate&, Numbers&);

struct LogType {
  const char* name;
  AddRun add_run;
};

constexpr LogType kTypes[] = {{"T", AddRunT}, {"PC", AddRunPC}, {"R", AddRunR}, {"P", AddRunP}, {"G", AddRunG},
                              {"I", AddRunI}, {"S", AddRunS},   {"H", AddRunH}, {"C", AddRunC}};

// Empties the text even when the write fails, so the caller can go on using the same string and
// memory use stays at about one day's text. Empty text counts as written.
bool Flush(std::string& text, std::FILE* file) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  text.clear();
  return written;
}

// Compares names exactly, case included, and returns a pointer into the constant table, or null
// for an unknown name.
const LogType* TypeNamed(const char* name) {
  for (const LogType& type : kTypes) {
    if (std::strcmp(name, type.name) == 0) return &type;
  }
  return nullptr;
}

}  // namespace

bool IsLargeLogType(const char* type) { return TypeNamed(type) != nullptr; }

// Returns true only if the type is known and the file was opened, written and closed without
// error. A full file is at least `size` bytes long; it runs over by part of an exchange, or by
// more when the size is too small for one exchange a day.
bool WriteLargeLog(const char* type_name, std::uint64_t size, const char* path) {
  const LogType* const type = TypeNamed(type_name);
  if (type == nullptr) return false;
  // Binary mode keeps the CRLF and LF line ends as the functions above write them. A file already
  // at the path is emptied.
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  // Today: three exchanges, the last at 14:20, after the days before,
  // which share the rest of the size, at least one run each.
  Numbers numbers;
  // Made before the history, from the first draws, so today's text does not depend on the size
  // asked for.
  std::string today;
  for (const int minute : {2 * 60 + 10, 9 * 60 + 45, 14 * 60 + 20}) {
    type->add_run(today, DateOf(kToday, minute, 9), numbers);
  }
  // The subtraction is unsigned, so a size no larger than today's text must be caught here; the
  // history then gets 0 bytes and one exchange a day.
  const std::uint64_t history = size > today.size() ? size - today.size() : 0;
  const int history_days = HistoryDays();
  std::string text;
  std::uint64_t written = 0;
  bool ok = true;
  int day_number = 0;
  for (Day day = kFirstDay; !SameDay(day, kToday); day = NextDay(day), ++day_number) {
    // The end is counted from the start of the file, not per day: with a history of 146300 bytes,
    // day 0 ends at 100 and day 1 at 200. What one day writes too much is taken off the next, and
    // the last day's end is exactly the history's size.
    const std::uint64_t day_end = history * static_cast<std::uint64_t>(day_number + 1) / history_days;
    int minute = 0;
    // The test comes after the first exchange, so a day whose share is already used up still gets
    // one.
    do {
      type->add_run(text, DateOf(day, minute, numbers.Next(60)), numbers);
      // Moves on by 1 to 3 minutes and wraps at midnight, which keeps the time valid; a day with
      // many exchanges starts again at 00:00 or soon after under the same date.
      minute = (minute + 1 + numbers.Next(3)) % (24 * 60);
    } while (written + text.size() < day_end);
    // Must come before Flush, which empties the text.
    written += text.size();
    // Flush stands first so that it runs even after an earlier failure; the other way round, the
    // text would pile up unwritten.
    ok = Flush(text, file) && ok;
  }
  ok = Flush(today, file) && ok;
  // Closing can still fail on buffered data, so its result counts too, and it comes first so that
  // the file is closed in any case.
  return std::fclose(file) == 0 && ok;
}

// The process id keeps processes running side by side apart, but two objects of one type in the
// same process would share a path, and the first destroyed would remove the file of both. The byte
// count is taken from the file, as it can exceed the size asked for, and only after a complete
// write.
LargeLogFile::LargeLogFile(const char* type, std::uint64_t size)
    : path(
          (std::filesystem::temp_directory_path() / ("xferview-perf-" + std::to_string(getpid()) + "-" + type + ".log"))
              .string()) {
  if (WriteLargeLog(type, size, path.c_str())) bytes = std::filesystem::file_size(path);
}

LargeLogFile::~LargeLogFile() {
  std::error_code ignored;
  // The form with an error code does not throw for a failed removal, which in a destructor would
  // end the program.
  std::filesystem::remove(path, ignored);
}

// Writes the 256 MiB log of a type when it is first asked for and hands out the same one
// afterwards. The static map owns the logs, so the references stay valid until the program's
// normal exit, when the files are removed.
const LargeLogFile& PerftestLog(const char* type) {
  static std::map<std::string, std::unique_ptr<LargeLogFile>> logs;
  // A reference to the map's own slot, which is created null for a new type, so the assignment
  // below stores the log in the map.
  std::unique_ptr<LargeLogFile>& log = logs[type];
  if (log == nullptr) log = std::make_unique<LargeLogFile>(type, std::uint64_t{256} << 20);
  return *log;
}

}  // namespace xferview_perf
