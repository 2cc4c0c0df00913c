// The type PC reader and, through it, the reader frame that every reader
// shares: progress line, open, line rules, not-found report and error 8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "row_names.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

// kProgress and kNotFoundReport spell this path out again, so a change here must be made in both
// of them too.
constexpr char kLogPath[] = "C:\\MAIL\\MAIL.LOG";
constexpr char kProgress[] = "===> Collecting information from C:\\MAIL\\MAIL.LOG\n";
// Expected when a reading succeeds but ends with transfer_found false. An ERROR line in an import
// run therefore brings up the same text as a log without today's date.
constexpr char kNotFoundReport[] =
    "\n==>  Screen display aborted due to following possible causes:"
    "\n==>      Communication Error reported in C:\\MAIL\\MAIL.LOG."
    "\n==>      /NS switch used on command line."
    "\n==>      Today's date not found in C:\\MAIL\\MAIL.LOG.\n";

// The board's PC log read on the fake platform's day, January 3, 1994,
// unless a test sets the clock first.
struct PcRun {
  // Reads `log`; the reading must not fail.
  const TransferSummary& Read(const std::string& log) {
    settings.log_path.Assign(kLogPath);
    platform.files[kLogPath] = log;
    reading = ReadOn(platform, settings, ReadLogPC);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this method has to return the summary.
    EXPECT_FALSE(reading.failure.failed());
    // The reference points into the member `reading`. It holds as long as the PcRun lives, but a
    // second Read on the same PcRun changes what it shows.
    return reading.summary;
  }
  // The reader opened the log and wrote nothing: the error log is the run's.
  bool OpenedTheLogAlone() const {
    // The whole list of calls is compared, so one more recorded call, even a second open of the
    // same log, fails the test. The file count catches a newly created file.
    return platform.calls == std::vector<std::string>{std::string("open ") + kLogPath} &&
           platform.files.size() == 1;
  }

  FakePlatform platform;
  RunSettings settings;
  LogReading reading;
};

// The worked example: an export run at 14:05 and an import run at 14:20.
constexpr char kLine3[] = "  3 messages sent to 1:234/5\r\n";
constexpr char kLine7[] = "  File Received: 0105ABCD.MO1\r\n";
std::string WorkedExample(const std::string& line7 = kLine7) {
  return std::string("* XMAIL 1.00 started\r\n") +          // 1: skipped
         "01-03-94  14:05 Export to hub\r\n" +              // 2: export line
         kLine3 +                                           // 3: details
         "  Messages Exported ...... 17\r\n" +              // 4: 17 from column 27
         "  EXPORT Facility Done\r\n" +                     // 5: the section ends
         "01-03-94  14:20 Import from hub\r\n" +            // 6: import line
         line7 +                                            // 7: details
         "  Messages Imported ...... 9\r\n" +               // 8: 9
         "  IMPORT Facility Done\r\n";                      // 9: the section ends
}

TEST(ReadLogPC, WorkedExample) {
  PcRun pc;
  const TransferSummary& summary = pc.Read(WorkedExample());
  EXPECT_EQ(summary.exported_count, 17);
  EXPECT_EQ(summary.imported_count, 9);
  // Both event lines make a stamp, and the later one in the log replaces 14:05.
  EXPECT_EQ(summary.transfer_stamp.view(), "14:20 on 01-03-94");
  // The log's lines end in CR LF, while the details hold a single \n for each.
  EXPECT_EQ(summary.details.view(), "  3 messages sent to 1:234/5\n  File Received: 0105ABCD.MO1\n");
  EXPECT_EQ(summary.date_pattern.view(), "01-03-94");
  EXPECT_TRUE(summary.transfer_found);
  EXPECT_EQ(pc.platform.console, kProgress);
  EXPECT_TRUE(pc.OpenedTheLogAlone());
}

TEST(ReadLogPC, ErrorInTheImportRunIsAFailedTransfer) {
  PcRun pc;
  const TransferSummary& summary = pc.Read(WorkedExample("  ERROR 3: bad packet 0105ABCD.MO1\r\n"));
  EXPECT_FALSE(summary.transfer_found);
  // What was gathered stays, for the report message and the header of the
  // code-15 entry.
  EXPECT_EQ(summary.exported_count, 17);
  EXPECT_EQ(summary.imported_count, 9);
  EXPECT_EQ(summary.transfer_stamp.view(), "14:20 on 01-03-94");
  EXPECT_EQ(summary.details.view(), "  3 messages sent to 1:234/5\n  ERROR 3: bad packet 0105ABCD.MO1\n");
  EXPECT_EQ(pc.platform.console, std::string(kProgress) + kNotFoundReport);
  EXPECT_TRUE(pc.OpenedTheLogAlone());
}

TEST(ReadLogPC, NoDateOfTodayPrintsTheReport) {
  PcRun pc;
  pc.platform.clock = {1994, 1, 4, 2, 9, 0};  // the next morning
  const TransferSummary& summary = pc.Read(WorkedExample());
  // The pattern follows the clock, not the log. The same text that gave two runs on January 3 has
  // no line with 01-04-94.
  EXPECT_EQ(summary.date_pattern.view(), "01-04-94");
  EXPECT_FALSE(summary.transfer_found);
  EXPECT_EQ(summary.exported_count, 0);
  EXPECT_EQ(summary.transfer_stamp.view(), "");
  EXPECT_EQ(summary.details.view(), "");
  EXPECT_EQ(pc.platform.console, std::string(kProgress) + kNotFoundReport);
  EXPECT_TRUE(pc.OpenedTheLogAlone());
}

TEST(ReadLogPC, EmptyLogIsReadAndFindsNothing) {
  PcRun pc;
  // An empty log can be opened and read to its end, so this is a reading without failure that ends
  // in the report, unlike the missing log further down.
  EXPECT_FALSE(pc.Read("").transfer_found);
  EXPECT_EQ(pc.platform.console, std::string(kProgress) + kNotFoundReport);
}

// Display mode is the run order's: the reader prints the report as ever.
TEST(ReadLogPC, DisplayModePrintsTheReportAlike) {
  PcRun pc;
  pc.settings.display_mode = true;
  // The only line is of the day before, so the flag stays false and the report is due.
  EXPECT_FALSE(pc.Read("01-02-94  14:05 Export\n").transfer_found);
  EXPECT_EQ(pc.platform.console, std::string(kProgress) + kNotFoundReport);
  EXPECT_TRUE(pc.OpenedTheLogAlone());
}

TEST(ReadLogPC, UnopenableLogIsErrorEightAfterTheProgressLine) {
  FakePlatform platform;
  RunSettings settings;
  settings.log_path.Assign(kLogPath);  // no such file
  // ReadOn is called directly, since PcRun::Read expects a reading that does not fail.
  const LogReading reading = ReadOn(platform, settings, ReadLogPC);
  EXPECT_EQ(reading.failure.code, ErrorCode::kLogNotOpened);
  EXPECT_EQ(reading.failure.child_status, 0);
  EXPECT_TRUE(reading.failure.reason.empty());
  // The progress line is written before the log is opened. The not-found report must be absent, as
  // a failed reading says nothing about today's date.
  EXPECT_EQ(platform.console, kProgress);
  // The summary holds the date pattern alone.
  const TransferSummary& summary = reading.summary;
  // The pattern needs only the clock, so it is set even though no line was read.
  EXPECT_EQ(summary.date_pattern.view(), "01-03-94");
  EXPECT_FALSE(summary.transfer_found);
  EXPECT_EQ(summary.exported_count, 0);
  EXPECT_EQ(summary.transfer_stamp.view(), "");
  EXPECT_EQ(summary.details.view(), "");
  // Trying to open a missing log must not create it.
  EXPECT_TRUE(platform.files.empty());
}

// A read that fails before the end of the log: nothing of the part read
// is reported or shown, and the reading is error 8 with the date pattern
// alone, though today's runs were in the part read.
TEST(ReadLogPC, ReadFailureForgetsWhatWasRead) {
  // The control: the same log and block size without the fault, to show that the runs are found
  // when the reading reaches the end.
  PcRun whole;
  whole.platform.lent_block_size = 4096;  // the first block holds today's runs
  // The 8,192 line feeds make the log longer than two blocks of 4,096, so more reads are needed
  // after the block that holds the runs.
  const std::string log = WorkedExample() + std::string(8192, '\n');
  // ASSERT ends the test if the control fails, because the empty summary expected below would then
  // prove nothing.
  ASSERT_EQ(whole.Read(log).transfer_stamp.view(), "14:20 on 01-03-94");

  FakePlatform platform;
  platform.lent_block_size = 4096;
  platform.faults = {std::string("read ") + kLogPath};  // fails after the first block
  RunSettings settings;
  settings.log_path.Assign(kLogPath);
  platform.files[kLogPath] = log;
  const LogReading reading = ReadOn(platform, settings, ReadLogPC);
  // A read that breaks off gives the same code as a log that cannot be opened, so the code alone
  // does not tell the two apart.
  EXPECT_EQ(reading.failure.code, ErrorCode::kLogNotOpened);
  EXPECT_EQ(platform.console, kProgress);
  const TransferSummary& summary = reading.summary;
  EXPECT_EQ(summary.date_pattern.view(), "01-03-94");
  EXPECT_FALSE(summary.transfer_found);
  // The line with 17 exported messages was in the block that did get read, so 0 shows that sums
  // already gathered are dropped.
  EXPECT_EQ(summary.exported_count, 0);
  EXPECT_EQ(summary.imported_count, 0);
  EXPECT_EQ(summary.transfer_stamp.view(), "");
  EXPECT_EQ(summary.details.view(), "");
}

TEST(ReadLogPC, ReadLogRunsThePcReaderForTypePC) {
  PcRun pc;
  pc.settings.log_type = LogType::kPC;
  pc.settings.log_path.Assign(kLogPath);
  pc.platform.files[kLogPath] = WorkedExample();
  // Goes in through ReadLog with log_type set to kPC; PcRun::Read would call ReadLogPC directly
  // and leave the choice of reader untested.
  const LogReading reading = ReadOn(pc.platform, pc.settings, ReadLog);
  EXPECT_FALSE(reading.failure.failed());
  EXPECT_EQ(reading.summary.exported_count, 17);
}

// Pieces of logs for the table below.
const std::string kExport = "01-03-94  14:05 Export to hub\n";
// These strings are built at run time in the order in which they stand in the source, and the rows
// of kPcCases are made from them, so they have to stay above the table.
const std::string kExportDone = "  EXPORT Facility Done\n";
const std::string kImport = "01-03-94  14:20 Import from hub\n";
const std::string kImportDone = "  IMPORT Facility Done\n";
const std::string kError = "  ERROR 7 in packet\n";
// The six dots end at column 25 and a blank fills column 26, so `number` begins at column 27. The
// reader starts at column 26 and skips the blank, which lets a row put a sign or a word there:
// "-3" takes 3 away, "none" adds 0.
std::string Exported(const std::string& number) { return "  Messages Exported ...... " + number + "\n"; }
std::string Imported(const std::string& number) { return "  Messages Imported ...... " + number + "\n"; }
// Gives lines an exact length, which the rows at the 127-character edge and the tests of full
// details depend on.
std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// The rows fill these fields by position. The two counts stand side by side with the same type, so
// swapped values would still compile.
struct PcCase {
  const char* comment;
  std::string log;
  int exported;
  int imported;
  std::string stamp;
  // Compared as a whole, so a line appended by mistake fails the row just as a missing one does.
  std::string details;
  // Also settles the expected console: a row with false must bring the not-found report after the
  // progress line. True does not imply a stamp, since a date line that names neither Export nor
  // Import sets the flag alone.
  bool found;
};

// Some rows are easier to follow by column. In "Mon 01-03-94 Export", columns 10 to 14 hold "94
// Ex" and columns 0 to 7 "Mon 01-0", hence the odd stamp. In "  Messages Exported: 1234567" the
// digits begin at column 21, so reading from column 26 gives 67. After 120 x's the first piece of
// 127 has room for 7 more characters, "  Messa", so neither piece holds the whole keyword; after
// 127 x's the count line begins a piece of its own and its 12 is found.
const PcCase kPcCases[] = {
    // Which lines are date lines.
    {"a leading space is never a date line", " 01-03-94  14:05 Export\n" + Exported("5"), 0, 0, "", "", false},
    {"a leading * is never a date line", "*01-03-94  14:05 Export\n" + Exported("5"), 0, 0, "", "", false},
    {"yesterday's runs are not counted", "01-02-94  14:05 Export\n" + Exported("5") + kExportDone, 0, 0, "", "",
     false},
    {"the date may stand anywhere; the stamp takes fixed columns", "Mon 01-03-94 Export\n" + Exported("2"), 2, 0,
     "94 Ex on Mon 01-0", "", true},
    {"a short date line: stamp columns without text are spaces", "01-03-94Export\n", 0, 0, "port  on 01-03-94", "",
     true},
    {"the last line, without a line end", "01-03-94  14:05 Export", 0, 0, "14:05 on 01-03-94", "", true},

    // Which date lines open a section.
    {"Export and Import open an export section",
     "01-03-94  14:05 Export and Import\n" + Imported("4") + Exported("5") + kExportDone, 5, 0, "14:05 on 01-03-94",
     "", true},
    {"neither: the flag is set and the stamp stays empty", "01-03-94  14:05 Poll of hub\n" + Exported("5"), 0, 0, "",
     "", true},
    {"neither: an earlier stamp stays", kExport + kExportDone + "01-03-94  15:00 Poll of hub\n", 0, 0,
     "14:05 on 01-03-94", "", true},
    {"EXPORT Facility Done is no export line", "01-03-94  14:05 EXPORT Facility Done\n" + Exported("5"), 0, 0, "",
     "", true},
    {"IMPORT Facility Done is no import line", "01-03-94  14:05 IMPORT Facility Done\n" + Imported("5"), 0, 0, "",
     "", true},
    {"export in small letters is no export line", "01-03-94  14:05 export\n" + Exported("5"), 0, 0, "", "", true},
    {"Exported holds Export", "01-03-94  14:05 Messages Exported\n" + Exported("5"), 5, 0, "14:05 on 01-03-94", "",
     true},
    {"Imported holds Import", "01-03-94  14:05 Messages Imported\n" + Imported("5"), 0, 5, "14:05 on 01-03-94", "",
     true},

    // The sections.
    {"counts outside a section are not counted",
     Exported("5") + Imported("4") + "01-03-94  14:05 Poll\n" + Exported("6") + Imported("3"), 0, 0, "", "", true},
    {"counts after the section's end are not counted", kExport + kExportDone + Exported("5") + kImport + kImportDone +
     Imported("4"), 0, 0, "14:20 on 01-03-94", "", true},
    {"an import count in an export section is not counted", kExport + Imported("4") + kExportDone, 0, 0,
     "14:05 on 01-03-94", "", true},
    {"an export count in an import section is not counted", kImport + Exported("4") + kImportDone, 0, 0,
     "14:20 on 01-03-94", "", true},
    {"a section without its end runs to the end of the file",
     kExport + Exported("5") + "01-03-94  15:00 Import\n" + Imported("4") + Exported("2"), 7, 0, "14:05 on 01-03-94",
     "", true},
    {"lines in a section are not date lines", kImport + "01-03-94  15:00 Export\n" + Exported("3") + kImportDone, 0,
     0, "14:20 on 01-03-94", "", true},
    {"lines in a section may begin with a blank or *", kExport + " sent to A\n" + "*sent to B\n" + kExportDone, 0, 0,
     "14:05 on 01-03-94", " sent to A\n*sent to B\n", true},
    {"the end line's other keywords count first",
     kExport + "  Messages Exported ...... 5 EXPORT Facility Done\n" + Exported("6") + kImport +
         "  File Received X IMPORT Facility Done\n" + "  File Received Y\n",
     5, 0, "14:20 on 01-03-94", "  File Received X IMPORT Facility Done\n", true},
    {"several runs add up; the last stamp wins",
     kExport + Exported("17") + kExportDone + kImport + Imported("9") + kImportDone +
         "01-03-94  16:45 Export\n" + Exported("3") + kExportDone,
     20, 9, "16:45 on 01-03-94", "", true},

    // Details.
    {"export lines for the details",
     kExport + "  sent to A\n" + "  requested from B\n" + "  Request Filled C\n" + "  received D\n" + kExportDone, 0,
     0, "14:05 on 01-03-94", "  sent to A\n  requested from B\n  Request Filled C\n", true},
    {"a line with two keywords is appended twice", kExport + "  sent to A, requested from B\n" + kExportDone, 0, 0,
     "14:05 on 01-03-94", "  sent to A, requested from B\n  sent to A, requested from B\n", true},
    {"keywords with case counting", kExport + "  Sent to A\n  REQUESTED FROM B\n  request filled\n" + kExportDone,
     0, 0, "14:05 on 01-03-94", "", true},
    {"File Received only in an import section", kExport + "  File Received A\n" + kExportDone + kImport +
     "  File Received B\n" + "  sent to C\n" + kImportDone, 0, 0, "14:20 on 01-03-94", "  File Received B\n", true},
    {"a NUL byte in a details line becomes a blank", kExport + std::string("  sent to\0hub\n", 14) + kExportDone, 0,
     0, "14:05 on 01-03-94", "  sent to hub\n", true},
    {"a NUL byte in the stamp becomes a blank", std::string("01-03-94  14\0" "05 Export\n", 23), 0, 0,
     "14 05 on 01-03-94", "", true},

    // ERROR lines.
    {"ERROR, then a later date line of today: found", kImport + kError + kImportDone + "01-03-94  15:00 Poll\n", 0, 0,
     "14:20 on 01-03-94", kError, true},
    {"ERROR, then a later import of today: found", kImport + kError + kImportDone + kImport + Imported("2"), 0, 2,
     "14:20 on 01-03-94", kError, true},
    {"ERROR, then only yesterday's lines: not found", kImport + kError + kImportDone + "01-02-94  15:00 Poll\n", 0, 0,
     "14:20 on 01-03-94", kError, false},
    {"ERROR after a date line in the same section", kExport + kExportDone + kImport + Imported("3") + kError, 0, 3,
     "14:20 on 01-03-94", kError, false},
    {"counts on an ERROR line still count", kImport + "ERROR Messages Imported   3\n", 0, 3, "14:20 on 01-03-94",
     "ERROR Messages Imported   3\n", false},
    {"ERROR needs its trailing blank", kImport + "  ERROR\n  ERRORS: 0\n" + kImportDone, 0, 0, "14:20 on 01-03-94",
     "", true},
    {"error in small letters is no error", kImport + "  error reading\n  Error 5\n" + kImportDone, 0, 0,
     "14:20 on 01-03-94", "", true},
    {"ERROR in an export section does nothing", kExport + kError + kExportDone, 0, 0, "14:05 on 01-03-94", "", true},
    {"ERROR outside a section does nothing", "01-03-94  14:05 Poll\n" + kError, 0, 0, "", "", true},

    // Count lines: the number from column 26 on.
    {"the number begins at column 26", kExport + "  Messages Exported ......17\n", 17, 0, "14:05 on 01-03-94", "",
     true},
    {"digits before column 26 are not read", kExport + "  Messages Exported: 1234567\n", 67, 0, "14:05 on 01-03-94",
     "", true},
    {"tabs and blanks from column 26 are skipped", kExport + "  Messages Exported ......\t \t8\n", 8, 0,
     "14:05 on 01-03-94", "", true},
    {"digits up to the first other character", kExport + Exported("12 of 40"), 12, 0, "14:05 on 01-03-94", "", true},
    {"no digits give 0", kExport + Exported("none"), 0, 0, "14:05 on 01-03-94", "", true},
    {"a minus sign subtracts", kExport + Exported("10") + Exported("-3"), 7, 0, "14:05 on 01-03-94", "", true},
    {"a plus sign", kExport + Exported("+4"), 4, 0, "14:05 on 01-03-94", "", true},
    {"a line end before column 26 gives 0", kExport + "  Messages Exported 5\n", 0, 0, "14:05 on 01-03-94", "",
     true},
    {"the line end at column 26 gives 0", kExport + "  Messages Exported ......\n", 0, 0, "14:05 on 01-03-94", "",
     true},
    {"a short count line after a long line gives 0",
     kExport + "  sent to " + Repeat('9', 60) + "\n" + "  Messages Exported 5\n", 0, 0, "14:05 on 01-03-94",
     "  sent to " + Repeat('9', 60) + "\n", true},
    {"a count beyond 32,767 stays at 32,767", kExport + Exported("40000"), 32767, 0, "14:05 on 01-03-94", "", true},
    {"a sum beyond 32,767 stays at 32,767", kExport + Exported("30000") + Exported("5000") + Exported("7"), 32767, 0,
     "14:05 on 01-03-94", "", true},
    {"a huge number stays at 32,767", kImport + Imported("99999999999999"), 0, 32767, "14:20 on 01-03-94", "", true},
    {"a sum below -32,768 stays at -32,768", kImport + Imported("-30000") + Imported("-5000"), 0, -32768,
     "14:20 on 01-03-94", "", true},

    // Lines longer than 127 characters are read in pieces.
    {"a count in the second piece of a long line", kExport + Repeat('x', 127) + Exported("12"), 12, 0,
     "14:05 on 01-03-94", "", true},
    {"a keyword cut by the piece edge is not found", kExport + Repeat('x', 120) + Exported("12"), 0, 0,
     "14:05 on 01-03-94", "", true},
    {"a second piece that begins with today's date is a date line",
     " " + Repeat('x', 126) + "01-03-94  14:05 Export\n" + Exported("5"), 5, 0, "14:05 on 01-03-94", "", true},
    {"a long details line is appended piece by piece", kExport + "  sent to " + Repeat('a', 117) + "sent to b\n", 0,
     0, "14:05 on 01-03-94", "  sent to " + Repeat('a', 117) + "sent to b\n", true},

    // Line ends.
    {"a lone CR keeps one line", "01-03-94  14:05 Export\r" + Exported("5"), 0, 0, "14:05 on 01-03-94", "", true},
    {"Ctrl-Z ends the log", kExport + Exported("5") + "\x1a" + Exported("6") + kExportDone + kImport + Imported("9"),
     5, 0, "14:05 on 01-03-94", "", true},
};

// Takes one row as its parameter, so each row runs and fails as a test of its own.
class PcTable : public testing::TestWithParam<PcCase> {};

TEST_P(PcTable, GathersTodaysTransfers) {
  const PcCase& row = GetParam();
  SCOPED_TRACE(row.comment);
  // A new PcRun for each row starts with an empty console and call list, which the exact
  // comparisons below rely on.
  PcRun pc;
  const TransferSummary& summary = pc.Read(row.log);
  EXPECT_EQ(summary.exported_count, row.exported);
  EXPECT_EQ(summary.imported_count, row.imported);
  EXPECT_EQ(summary.transfer_stamp.view(), row.stamp);
  EXPECT_EQ(summary.details.view(), row.details);
  EXPECT_EQ(summary.transfer_found, row.found);
  EXPECT_EQ(pc.platform.console, std::string(kProgress) + (row.found ? "" : kNotFoundReport));
  EXPECT_TRUE(pc.OpenedTheLogAlone());
}

// The last argument names the test of each row. GoogleTest wants such names to be unique and made
// of letters, digits and underscores, so two rows must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(ReadLogPC, PcTable, testing::ValuesIn(kPcCases),
                         xferview_data::NameOfRow<PcCase>);

TEST(ReadLogPC, LineEndsOfEitherKindReadAlike) {
  std::string lf = WorkedExample();
  // Erases just the CR of each pair and searches again until none is left, which turns the CR LF
  // log into one with bare line feeds.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  PcRun pc;
  // The values below are those of the WorkedExample test, so a change to that log has to be made
  // in both places.
  const TransferSummary& summary = pc.Read(lf);
  EXPECT_EQ(summary.exported_count, 17);
  EXPECT_EQ(summary.imported_count, 9);
  EXPECT_EQ(summary.transfer_stamp.view(), "14:20 on 01-03-94");
  EXPECT_EQ(summary.details.view(), "  3 messages sent to 1:234/5\n  File Received: 0105ABCD.MO1\n");
}

TEST(ReadLogPC, DetailsStopAtTheFirstLineThatDoesNotFit) {
  // 23 lines of 100 characters with their line end fill 2,300 of 2,403;
  // a piece of 127 does not fit, and a short line behind it is not taken.
  const std::string sent = "  sent to " + Repeat('s', 89) + "\n";
  // "  sent to " has 10 characters, and 89 more with the line end make 100. The sum of 2,300 rests
  // on this, so the test stops if it is off.
  ASSERT_EQ(sent.size(), 100u);
  std::string log = kExport;
  std::string expected;
  for (int i = 0; i < 23; ++i) {
    log += sent;
    expected += sent;
  }
  // After 2,300 characters 103 are left, too few for a piece of 127. The piece must be left out
  // whole, not cut to fit.
  log += "  sent to " + Repeat('l', 117) + "\n";  // 127 characters, then its line end
  log += "  sent to x\n";                         // would fit, but comes too late
  log += kExportDone;
  PcRun pc;
  const TransferSummary& summary = pc.Read(log);
  EXPECT_EQ(summary.details.view(), expected);
  // The flag records that something was left out. The text above shows that the short line stayed
  // out as well, though its 12 characters would have fitted into the 103.
  EXPECT_TRUE(summary.details_full);
}

// Tests the limit from the other side: text that ends exactly at the capacity is kept in full,
// with no character held back.
TEST(ReadLogPC, DetailsFilledToTheLastCharacter) {
  // 2,403 characters in lines that fit exactly, then one more line.
  std::string log = kExport;
  std::string expected;
  for (int i = 0; i < 27; ++i) {
    const std::string line = "  sent to " + Repeat('t', 78) + "\n";  // 89 characters
    log += line;
    expected += line;
  }
  // 27 lines of 89 characters give 2,403. With another sum the last line would not end at the
  // limit and the test would miss its point.
  ASSERT_EQ(expected.size(), 2403u);
  // No room is left at this point, so even this short line must leave the text as it is.
  log += "  sent to y\n" + kExportDone;
  PcRun pc;
  EXPECT_EQ(pc.Read(log).details.view(), expected);
}

TEST(ReadLogPC, BinaryGarbageNeverCrashes) {
  // A fixed start value gives the same bytes on each run, so a failure can be repeated.
  unsigned state = 2024;
  // 127 and 128 lie on either side of the length at which a line is split into pieces; the larger
  // sizes run over many lines and pieces.
  for (int size : {1, 127, 128, 5000, 100000}) {
    std::string garbage;
    for (int i = 0; i < size; ++i) {
      // Unsigned arithmetic wraps around on overflow, so the sequence is well defined. `state` is
      // not reset between sizes, so each size goes on with new bytes.
      state = state * 1103515245u + 12345u;
      // The shift takes higher bits, because the low bits of such a generator repeat after a short
      // period.
      garbage.push_back(static_cast<char>(state >> 16));
    }
    // Today's date and the keywords among the garbage.
    garbage += "\n01-03-94  14:05 Export\n" + garbage + kExportDone + kImport + garbage;
    PcRun pc;
    const TransferSummary& summary = pc.Read(garbage);
    // What the garbage adds cannot be foretold, so only the bounds are checked: 2,403 characters
    // of details here, and below 17 for a stamp such as "14:05 on 01-03-94", which is 5 + 4 + 8.
    EXPECT_LE(summary.details.size(), 2403u);
    EXPECT_LE(summary.transfer_stamp.size(), 17u);
  }
}

}  // namespace
}  // namespace xferview
// clang-format on
