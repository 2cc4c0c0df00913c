/*
 * Pins down, byte for byte, what each reported error leaves on the console, on standard error and
 * in the error log, using a fake platform instead of real files. SetUpBoard supplies the names
 * that the messages quote, Report raises one code and turns the way it ended into a number, and
 * the tests then compare the fake's console and files with the expected text. A table of codes
 * drives three parameterized tests: a normal run, display mode, and a log that cannot be opened or
 * written. The usage text, the missing screen and the nothing-today note follow other rules and
 * have tests of their own.
 */
#include "run/error_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run/fake_run.h"

namespace xferview {
namespace {

// Every entry lies in the program directory of this board.
constexpr char kErrorLog[] = "D:\\BBS\\XFERVIEW.ERR";
// Begins with a line end because most entries do not close with one, so the next header has to
// start its own line. The blank at the end is where the transfer stamp follows; with an empty
// stamp, as in the table's tests, the message comes straight after the blank.
constexpr char kHeader[] = "\r\nXFERVIEW Error occurred ";

// A board whose settings fill every message.
void SetUpBoard(FakeRun& fake) {
  // These values reappear word for word in kFatalCases, and the log path in kNothingTodayEntry, so
  // a change here needs the same change there.
  RunSettings& settings = fake.run.settings;
  settings.program_directory.Assign("D:\\BBS\\");
  settings.configuration_path.Assign("B.CFG");
  settings.log_path.Assign("C:\\MAIL\\MAIL.LOG");
  settings.ascii_news_path.Assign("NEWS.ASC");
  settings.ansi_news_path.Assign("NEWS.ANS");
  settings.day_switch.Assign("/D1994-02-30");
  settings.history_path.Assign("/home/bbs/history.csv");
  settings.stats_path.Assign("old.csv");
  settings.refused_option.Assign("--days 0");
  settings.html_path = "/var/www/news.html";
  settings.json_path = "-";
  settings.template_path = "ART\\MAIL.ANS";
  settings.metrics_path = "/var/lib/node/xferview.prom";
  settings.utf8_path = "NEWS.UTF";
  // Neither fault text ends with a full stop, because the message adds it: the row of code 26
  // expects "No space left on device." with the stop.
  fake.run.template_fault.Assign("unknown field @BBX@ at row 3, column 12");
  // Becomes the "#3" in the rows of codes 13 and 14.
  fake.run.last_child_status = 3;
  settings.packet_folder = "/var/spool/ftn/localinb";
  fake.run.packet_fault.Assign("No space left on device");
}

// Raises `code` the way a run would and tells how it ended. FailRun leaves by throwing RunEnded,
// whose exit status ExitStatusOf returns; NoteNothingToday returns normally, which gives
// kRunWentOn. The lambda takes `fake` by reference, so the caller can look at its console and
// files afterwards.
int Report(FakeRun& fake, ErrorCode code) {
  return ExitStatusOf([&] {
    if (code == ErrorCode::kNothingToday) {
      NoteNothingToday(fake.run);
    } else {
      FailRun(fake.run, code);
    }
  });
}

// Lets the table raise plain numbers, including ones not in use such as 99 and -5, which must end
// in the unknown-error message.
ErrorCode Code(int number) { return static_cast<ErrorCode>(number); }

// One code with both of its texts. They are stored separately because the console ends its lines
// with "\n" and the log with "\r\n". The closing "\n\n" belongs to the console alone: code 2
// brings a line end of its own, so its console text closes with three, while its log entry closes
// with a single "\r\n".
struct FatalCase {
  int code;
  const char* console;  // the pieces; "\n\n" follows them
  const char* logged;   // what follows the header in the error log
};

// Codes 6 and 15 are left out: 6 is raised in display mode only, and 15 does not end the run. The
// row of 27 stands for the first number after the codes in use, so giving 27 a meaning makes that
// row fail until it is changed.
const FatalCase kFatalCases[] = {
    {2, "\n *************** Unable to open config file: B.CFG! *********\n",
     "\r\n *************** Unable to open config file: B.CFG! *********\r\n"},
    {4, "\n *************** Unable to open ASCII news file: NEWS.ASC! *************\n",
     "\r\n *************** Unable to open ASCII news file: NEWS.ASC! *************\r\n"},
    {5, "\n *************** Unable to open ANSI news NEWS.ANS! *************\n",
     "\r\n *************** Unable to open ANSI news NEWS.ANS! *************\r\n"},
    {7,
     "\n  Incorrect number of fields in configuration file"
     "\n  There should be only 10 lines in configuration file"
     "\n  that DON'T start with a semicolon (;).",
     "\r\n  Incorrect number of fields in configuration file"
     "\r\n  There should be only 10 lines in configuration file"
     "\r\n  that DON'T start with a semicolon (;)."},
    {8,
     "\n  An error has occurred in processing the log file that"
     "\n  you have specified in your configuration file.  Please ensure"
     "\n  you have the correct path\\filename and that the file has"
     "\n  been corrupted.",
     "\r\n  An error has occurred in processing the log file that"
     "\r\n  you have specified in your configuration file.  Please ensure"
     "\r\n  you have the correct path\\filename and that the file has"
     "\r\n  been corrupted."},
    {9, "\n  XFERVIEW requires at least version 3.0 or higher of DOS",
     "\r\n  XFERVIEW requires at least version 3.0 or higher of DOS"},
    // The program directory ends with a backslash, and the message adds one.
    {10, "\n  XFERVIEW unable to open D:\\BBS\\\\UTIHIGH.NUM", "\r\n  XFERVIEW unable to open D:\\BBS\\\\UTIHIGH.NUM"},
    {11, "\n  XFERVIEW unable to open D:\\BBS\\\\MSG.TXT", "\r\n  XFERVIEW unable to open D:\\BBS\\\\MSG.TXT"},
    {12, "\n  UTI unable to open text file, check UTI for proper operation",
     "\r\n  UTI unable to open text file, check UTI for proper operation"},
    // 13 ends with a blank after "occurred."; 14 does not.
    {13, "\n  An unknown UTIHIGH error #3 has occurred. ", "\r\n  An unknown UTIHIGH error #3 has occurred. "},
    {14, "\n  An unknown UTIIMPRT error #3 has occurred.", "\r\n  An unknown UTIIMPRT error #3 has occurred."},
    // A /D switch that names no day of 1980 to 2099, named as it was given.
    {16,
     "\n  XFERVIEW cannot take /D1994-02-30 as today's date."
     "\n  Give /DYYYY-MM-DD, a day of 1980 to 2099, or /D-N for N days ago.",
     "\r\n  XFERVIEW cannot take /D1994-02-30 as today's date."
     "\r\n  Give /DYYYY-MM-DD, a day of 1980 to 2099, or /D-N for N days ago."},
    // The long options' files, named as they were given.
    {17, "\n *************** Unable to write HTML page: /var/www/news.html! *************\n",
     "\r\n *************** Unable to write HTML page: /var/www/news.html! *************\r\n"},
    {18, "\n *************** Unable to write JSON summary: -! *************\n",
     "\r\n *************** Unable to write JSON summary: -! *************\r\n"},
    {19, "\n *************** Unable to read template file: ART\\MAIL.ANS! *************\n",
     "\r\n *************** Unable to read template file: ART\\MAIL.ANS! *************\r\n"},
    // Why the template was refused, as the template reader told it.
    {20,
     "\n  XFERVIEW cannot use the template ART\\MAIL.ANS:"
     "\n  unknown field @BBX@ at row 3, column 12.",
     "\r\n  XFERVIEW cannot use the template ART\\MAIL.ANS:"
     "\r\n  unknown field @BBX@ at row 3, column 12."},
    // The history file of --history, and of --stats, and a long option.
    {21, "\n  XFERVIEW unable to update the history file /home/bbs/history.csv",
     "\r\n  XFERVIEW unable to update the history file /home/bbs/history.csv"},
    {22, "\n  XFERVIEW unable to read the history file old.csv",
     "\r\n  XFERVIEW unable to read the history file old.csv"},
    {23,
     "\n  XFERVIEW cannot take the option --days 0."
     "\n  Give --history FILE, --stats FILE or --days N (N from 1 to 3660).",
     "\r\n  XFERVIEW cannot take the option --days 0."
     "\r\n  Give --history FILE, --stats FILE or --days N (N from 1 to 3660)."},
    // The metrics of --metrics and the UTF-8 bulletin of --utf8.
    {24, "\n *************** Unable to write metrics file: /var/lib/node/xferview.prom! *************\n",
     "\r\n *************** Unable to write metrics file: /var/lib/node/xferview.prom! *************\r\n"},
    {25, "\n *************** Unable to write UTF-8 news file: NEWS.UTF! *************\n",
     "\r\n *************** Unable to write UTF-8 news file: NEWS.UTF! *************\r\n"},
    // The packet folder of --packet, and why the packet was not posted.
    {26,
     "\n  XFERVIEW unable to post the report into the packet folder /var/spool/ftn/localinb:"
     "\n  No space left on device.",
     "\r\n  XFERVIEW unable to post the report into the packet folder /var/spool/ftn/localinb:"
     "\r\n  No space left on device."},
    // Codes not in use.
    {0, "\n  An unknown error has occurred.  Error code is 0", "\r\n  An unknown error has occurred.  Error code is 0"},
    {3, "\n  An unknown error has occurred.  Error code is 3", "\r\n  An unknown error has occurred.  Error code is 3"},
    {27, "\n  An unknown error has occurred.  Error code is 27",
     "\r\n  An unknown error has occurred.  Error code is 27"},
    {99, "\n  An unknown error has occurred.  Error code is 99",
     "\r\n  An unknown error has occurred.  Error code is 99"},
    {-5, "\n  An unknown error has occurred.  Error code is -5",
     "\r\n  An unknown error has occurred.  Error code is -5"},
};

// Adds nothing of its own; it exists so that the TEST_P bodies below can read their row through
// GetParam.
class FatalTable : public testing::TestWithParam<FatalCase> {};

// Compares the whole console and the whole file instead of searching in them, so a stray or
// doubled line end fails too.
TEST_P(FatalTable, PrintsLogsAndEndsTheRun) {
  const FatalCase& row = GetParam();
  FakeRun fake;
  SetUpBoard(fake);
  EXPECT_EQ(Report(fake, Code(row.code)), kExitFailure);
  EXPECT_EQ(fake.platform.console, std::string(row.console) + "\n\n");
  EXPECT_EQ(fake.File(kErrorLog), std::string(kHeader) + row.logged);
}

// Display mode changes only the log: the console text and the exit status must equal those of a
// normal run.
TEST_P(FatalTable, LogsNothingInDisplayMode) {
  const FatalCase& row = GetParam();
  FakeRun fake;
  SetUpBoard(fake);
  fake.run.settings.display_mode = true;
  EXPECT_EQ(Report(fake, Code(row.code)), kExitFailure);
  EXPECT_EQ(fake.platform.console, std::string(row.console) + "\n\n");
  // Looks at the map of files itself, because File() gives "" for a missing file as well as for an
  // empty one. An error log that was created but left empty would fail here.
  EXPECT_TRUE(fake.platform.files.empty());
}

// The line that tells a lost entry on the console, and on standard error.
constexpr char kLostOnConsole[] = "\n  The error log D:\\BBS\\XFERVIEW.ERR was not written: Input/output error.";
// The same news in the form of a command's diagnostic: it starts with the program's name, has no
// full stop and ends its own line, whereas the console form starts with a line end and leaves the
// closing to the "\n\n" that follows.
constexpr char kLostOnStandardError[] =
    "xferview: the error log D:\\BBS\\XFERVIEW.ERR was not written: Input/output error\n";

// An entry that could not be opened or written is told with the system's
// reason, after the message as the console shows it anyway; nothing else
// changes.
TEST_P(FatalTable, ErrorLogThatCannotTakeTheEntryIsTold) {
  const FatalCase& row = GetParam();
  // The blank after each call name is part of the fault's key, which reads for example "open
  // D:\BBS\XFERVIEW.ERR". Each pass builds a new FakeRun, so the console and the flag of the first
  // cannot satisfy the checks of the second.
  for (const char* call : {"open ", "write "}) {
    SCOPED_TRACE(call);
    FakeRun fake;
    SetUpBoard(fake);
    fake.platform.faults.insert(call + std::string(kErrorLog));
    EXPECT_EQ(Report(fake, Code(row.code)), kExitFailure);
    // The order matters: message, then the lost-entry line, then the closing "\n\n" once, after
    // both.
    EXPECT_EQ(fake.platform.console, std::string(row.console) + kLostOnConsole + "\n\n");
    EXPECT_EQ(fake.platform.standard_error, kLostOnStandardError);
    EXPECT_TRUE(fake.File(kErrorLog).empty());
    EXPECT_TRUE(fake.run.error_log_failed);
  }
}

// Rows are named by their codes.
std::string CodeName(const testing::TestParamInfo<FatalCase>& row) {
  // GoogleTest accepts only letters, digits and underscores in these names, so the minus sign is
  // spelled out: -5 gives "CodeMinus5" and 27 gives "Code27". Names must also be unique, so a code
  // can have only one row in the table.
  const int code = row.param.code;
  return code < 0 ? "CodeMinus" + std::to_string(-code) : "Code" + std::to_string(code);
}

INSTANTIATE_TEST_SUITE_P(ErrorReport, FatalTable, testing::ValuesIn(kFatalCases), CodeName);

// The usage text, whose every byte the end-to-end runs check: sixteen
// pieces, each beginning with a line end and none ending with one.
void ExpectUsageText(const std::string& console) {
  // Needed before the cuts below: with fewer than two characters, size() - 2 would wrap around to
  // a huge unsigned number and substr would throw. A failed ASSERT leaves only this function, and
  // the calling test goes on.
  ASSERT_GE(console.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(console.rfind("\n  ************* INCORRECT SYNTAX! ****************\n  Correct syntax", 0), 0u);
  EXPECT_EQ(console.substr(console.size() - 2), "\n\n");
  const std::string usage = console.substr(0, console.size() - 2);
  // With the closing "\n\n" cut off, the last line end left is the one that begins the last line,
  // so the text from there on is that whole line.
  EXPECT_EQ(usage.substr(usage.rfind('\n')), "\n                                 be imported to");
  EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 16);
}

// The syntax help is for the console only. The log still records that an error happened, so the
// file must hold the header, up to its final blank, and nothing after it.
TEST(ErrorReport, UsageGoesToTheConsoleAndTheEntryIsTheHeaderAlone) {
  FakeRun fake;
  SetUpBoard(fake);
  EXPECT_EQ(Report(fake, ErrorCode::kUsage), kExitFailure);
  ExpectUsageText(fake.platform.console);
  EXPECT_EQ(fake.File(kErrorLog), kHeader);
}

TEST(ErrorReport, UsageInDisplayModeLogsNothing) {
  FakeRun fake;
  SetUpBoard(fake);
  fake.run.settings.display_mode = true;
  EXPECT_EQ(Report(fake, ErrorCode::kUsage), kExitFailure);
  ExpectUsageText(fake.platform.console);
  EXPECT_TRUE(fake.platform.files.empty());
}

TEST(ErrorReport, NoSuchScreenIsShownInDisplayModeOnly) {
  // The numeric switch turns display mode on before it raises error 6.
  FakeRun fake;
  SetUpBoard(fake);
  fake.run.settings.display_mode = true;
  fake.run.settings.screen_number = 12;
  EXPECT_EQ(Report(fake, ErrorCode::kNoSuchScreen), kExitFailure);
  // The 12 comes from screen_number above. The message closes with a line end of its own, and the
  // usual "\n\n" is added to it, which makes three.
  EXPECT_EQ(fake.platform.console,
            "\n  There are only 8 different screens available in this version"
            "\n  and you have requested to see screen number: 12\n"
            "\n  Ask your network hub or the XFERVIEW author for the most current version."
            "\n  This version of XFERVIEW is 3.5.\n"
            "\n\n");
  EXPECT_TRUE(fake.platform.files.empty());
}

// Names the mail log twice and has no line end at its close; the "\r\n" at the start of the next
// header supplies it.
constexpr char kNothingTodayEntry[] =
    "\r\n==>  Screen display aborted due to following possible causes:"
    "\r\n==>      Communication Error reported in C:\\MAIL\\MAIL.LOG."
    "\r\n==>      Today's date not found in C:\\MAIL\\MAIL.LOG."
    "\r\n==>      /NS switch used on command line.";

// kRunWentOn shows that the note returned instead of throwing, and the empty console that it was
// written to the log alone.
TEST(ErrorReport, NothingTodayIsLoggedOnlyAndReturns) {
  FakeRun fake;
  SetUpBoard(fake);
  EXPECT_EQ(Report(fake, ErrorCode::kNothingToday), kRunWentOn);
  EXPECT_EQ(fake.platform.console, "");
  EXPECT_EQ(fake.File(kErrorLog), std::string(kHeader) + kNothingTodayEntry);
}

TEST(ErrorReport, NothingTodayDoesNothingInDisplayMode) {
  FakeRun fake;
  SetUpBoard(fake);
  fake.run.settings.display_mode = true;
  EXPECT_EQ(Report(fake, ErrorCode::kNothingToday), kRunWentOn);
  EXPECT_EQ(fake.platform.console, "");
  EXPECT_TRUE(fake.platform.files.empty());
}

// The note of code 15 that the error log cannot take is not shown (the
// reader's not-found report stands on the console already): one line of
// its own tells the lost entry, and the run, which goes on, is to fail at
// its end.
TEST(ErrorReport, NothingTodayWithAnUnopenableLogStillReturns) {
  for (const char* call : {"open ", "write "}) {
    SCOPED_TRACE(call);
    FakeRun fake;
    SetUpBoard(fake);
    fake.platform.faults.insert(call + std::string(kErrorLog));
    EXPECT_EQ(Report(fake, ErrorCode::kNothingToday), kRunWentOn);
    // Unlike the line after a fatal message, this one has no line end before it and one after it,
    // since no "\n\n" follows to close it.
    EXPECT_EQ(fake.platform.console, "  The error log D:\\BBS\\XFERVIEW.ERR was not written: Input/output error.\n");
    EXPECT_EQ(fake.platform.standard_error, kLostOnStandardError);
    EXPECT_TRUE(fake.File(kErrorLog).empty());
    EXPECT_TRUE(fake.run.error_log_failed);
  }
}

// Both reports use the same FakeRun on purpose: the second entry must land behind the first, each
// with a header of its own.
TEST(ErrorReport, LaterErrorIsAppendedBehindTheNothingTodayEntry) {
  FakeRun fake;
  SetUpBoard(fake);
  EXPECT_EQ(Report(fake, ErrorCode::kNothingToday), kRunWentOn);
  EXPECT_EQ(Report(fake, ErrorCode::kUtiNotRun), kExitFailure);
  EXPECT_EQ(fake.File(kErrorLog), std::string(kHeader) + kNothingTodayEntry + kHeader +
                                      "\r\n  UTI unable to open text file, check UTI for proper operation");
}

TEST(ErrorReport, ErrorLogIsAppendedToNeverTruncated) {
  FakeRun fake;
  SetUpBoard(fake);
  // Puts bytes in the log before the report, so that opening it in a mode that replaces the
  // content would lose them and fail the comparison.
  fake.platform.files[kErrorLog] = "an older entry\r\n";
  EXPECT_EQ(Report(fake, ErrorCode::kDosTooOld), kExitFailure);
  EXPECT_EQ(fake.File(kErrorLog), "an older entry\r\n" + std::string(kHeader) +
                                      "\r\n  XFERVIEW requires at least version 3.0 or higher of DOS");
}

// The stamp goes between the header's blank and the message's first line end, with nothing added
// or reformatted. Only the start of the entry is compared, as the table covers the rest of this
// message.
TEST(ErrorReport, HeaderCarriesTheTransferStampAsItStands) {
  FakeRun fake;
  SetUpBoard(fake);
  fake.run.summary.transfer_stamp.Assign("14:20 on 01-03-94");
  EXPECT_EQ(Report(fake, ErrorCode::kLogNotOpened), kExitFailure);
  EXPECT_EQ(fake.File(kErrorLog).rfind("\r\nXFERVIEW Error occurred 14:20 on 01-03-94\r\n  An error has", 0), 0u);
}

// SetUpBoard is left out so that the program directory stays empty. The log's path is then the
// bare file name, while the message still puts in its own backslash and shows "\MSG.TXT".
TEST(ErrorReport, EmptyProgramDirectoryLogsInTheCurrentDirectory) {
  FakeRun fake;
  EXPECT_EQ(Report(fake, ErrorCode::kMessageFileNotCreated), kExitFailure);
  EXPECT_EQ(fake.platform.console, "\n  XFERVIEW unable to open \\MSG.TXT\n\n");
  EXPECT_EQ(fake.File("XFERVIEW.ERR"), std::string(kHeader) + "\r\n  XFERVIEW unable to open \\MSG.TXT");
}

// The status is printed whole and with its sign: 512 must appear as "#512", not cut down to one
// byte, and -1 as "#-1". The message uses nothing else of the run, so no board is set up.
TEST(ErrorReport, ChildStatusIsPrintedAsTheRunGaveIt) {
  // 256: ended by Ctrl-C; -1: not started.
  for (const int status : {256, 512, -1, 0}) {
    FakeRun fake;
    fake.run.last_child_status = status;
    EXPECT_EQ(Report(fake, ErrorCode::kUtiHighFailed), kExitFailure);
    EXPECT_EQ(fake.platform.console, "\n  An unknown UTIHIGH error #" + std::to_string(status) + " has occurred. \n\n");
  }
}

}  // namespace
}  // namespace xferview
