// Whole runs of run control: banner, closing line, exit statuses, XFERVIEW.ERR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// The progress and closing lines are spelled out here, where later tests use shared constants, so
// a constant that changed together with the program's output would still fail this test.
TEST(RunControl, WorkedPcExampleEndsWithClosingLineAndNoErrorLog) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const ProgramRun run = board.RunXferview({"/NI", "/NS", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, std::string(kBanner) +
                             "\n===>  Collecting configuration information from BOARD.CFG\n"
                             "===> Collecting information from MAIL.LOG\n"
                             "\n\n\n\n  XFERVIEW complete.\n");
  EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
}

// Each piece starts with its newline and the last one ends without any, so a caller must add the
// two newlines that close a failed run's console output.
constexpr char kUsage[] =
    "\n  ************* INCORRECT SYNTAX! ****************"
    "\n  Correct syntax for XFERVIEW is:"
    "\n               XFERVIEW </S> [config file]"
    "\n  Where [config file] is the name of the config file for this Net Mail transfer"
    "\n  and </S> is optional.  S may be any of the following switches:"
    "\n               ?, H, Help, help  will bring up this screen."
    "\n               0  (zero)         will display all screens on"
    "\n                                 your display, one after another."
    "\n               a number          will display the corresponding"
    "\n                                 screen."
    "\n               X#                will exclude screen number # from"
    "\n                                 rotating selection."
    "\n               NI                program won't import message to sysop."
    "\n               NS                program won't generate news screens."
    "\n               F#                will specify forum that relay report will be"
    "\n                                 be imported to";

// Holds the log's name as the configuration gives it, so a test that expects this line must call
// its log MAIL.LOG.
constexpr char kProgressLine[] = "===> Collecting information from MAIL.LOG\n";
constexpr char kNotFoundReport[] =
    "\n==>  Screen display aborted due to following possible causes:"
    "\n==>      Communication Error reported in MAIL.LOG."
    "\n==>      /NS switch used on command line."
    "\n==>      Today's date not found in MAIL.LOG.\n";
// Cannot be derived from kNotFoundReport by swapping line ends: the last two causes stand in the
// opposite order here, and no line end follows the last one.
constexpr char kNothingTodayEntry[] =
    "\r\n==>  Screen display aborted due to following possible causes:"
    "\r\n==>      Communication Error reported in MAIL.LOG."
    "\r\n==>      Today's date not found in MAIL.LOG."
    "\r\n==>      /NS switch used on command line.";

// The header ends in a space where other entries put the time of the transfer, such as 14:20 on
// 01-03-94. With no log read there is no time, and the usage text goes to the console only.
TEST(RunControl, NoArgumentShowsTheUsageAndLogsTheHeaderAlone) {
  BoardFolder board;
  const ProgramRun run = board.RunXferview({});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.console, std::string(kBanner) + kUsage + "\n\n");
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), "\r\nXFERVIEW Error occurred ");
}

// The two questions of package tools and newcomers, asked alone, are
// answered without the banner, the cleared console or an error log.
TEST(RunControl, LoneVersionPrintsTheVersionAndEndsWithZero) {
  BoardFolder board;
  const ProgramRun run = board.RunXferview({"--version"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, "xferview 3.5\n");
  // An empty folder proves more than a missing XFERVIEW.ERR would: the run created no file of any
  // name.
  EXPECT_TRUE(board.Names().empty());
}

// BOARD.CFG is named but never written, so the help must be answered before the configuration is
// opened, even with a switch in front of it.
TEST(RunControl, HelpPrintsTheHelpTextAndEndsWithZero) {
  BoardFolder board;
  const ProgramRun run = board.RunXferview({"/NI", "--help", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  // rfind with position 0 is a prefix test: only the first line of the help is fixed, and the text
  // below it may change freely.
  EXPECT_EQ(run.console.rfind("Usage: xferview [SWITCH...] [OPTION...] CONFIG-FILE\n", 0), 0u);
  EXPECT_TRUE(board.Names().empty());
}

TEST(RunControl, VersionBesideAPathIsAnsweredAlone) {
  BoardFolder board;
  // A usable configuration and log are in place, so the lone version line shows that --version
  // took precedence, not that the run had nothing to work on.
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const ProgramRun run = board.RunXferview({"--version", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, "xferview 3.5\n");
  EXPECT_EQ(board.Names(), (std::vector<std::string>{"BOARD.CFG", "MAIL.LOG"}));
}

// Mistyped switches are ignored as they always were: standard output is
// byte for byte that of the run without them, and standard error names
// each in a line of its own.
TEST(RunControl, IgnoredArgumentsAreNamedOnStandardErrorAlone) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const ProgramRun plain = board.RunXferview({"/NI", "/NS", "BOARD.CFG"});
  RunOptions warned;
  // The script's "$@" is the program with its arguments, because the last "sh" only fills $0.
  // Through exec the program replaces the shell, so the exit status is its own, and standard error
  // lands in WARNINGS.TXT instead of the console.
  warned.wrapper = {"sh", "-c", "exec \"$@\" 2>WARNINGS.TXT", "sh"};
  // The mistyped switches stand before and between the valid ones, so skipping one must not stop
  // the next from being read.
  const ProgramRun mistyped = board.RunXferview({"/N1", "/NI", "/Q", "/NS", "BOARD.CFG"}, warned);
  EXPECT_EQ(mistyped.exit_status, 0);
  EXPECT_EQ(mistyped.console, plain.console);
  // The whole file is compared: the warnings follow the order of the arguments, and /NI and /NS
  // must not appear.
  EXPECT_EQ(board.Read("WARNINGS.TXT"),
            "xferview: ignored /N1: no such switch (xferview --help lists them)\n"
            "xferview: ignored /Q: no such switch (xferview --help lists them)\n");
}

TEST(RunControl, ErrorLogIsAppendedRunAfterRun) {
  BoardFolder board;
  board.RunXferview({});
  board.RunXferview({"?"});
  // Each entry opens with a line end and closes without one, so the second follows directly on the
  // first one's trailing space. A log emptied at each start would hold a single header.
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), "\r\nXFERVIEW Error occurred \r\nXFERVIEW Error occurred ");
}

TEST(RunControl, ScreenAboveEightIsErrorSixAndNothingIsLogged) {
  // 9 is the first number past the limit of 8. 12 must be read whole: taken digit by digit it
  // would pass as screen 1.
  for (const std::string number : {"9", "12"}) {
    BoardFolder board;
    board.Write("X.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    const ProgramRun run = board.RunXferview({"/" + number, "X.CFG"});
    EXPECT_EQ(run.exit_status, 1);
    // The configuration line is absent although X.CFG exists and is complete: the screen number is
    // refused before the file is read.
    EXPECT_EQ(run.console, std::string(kBanner) +
                               "\n  There are only 8 different screens available in this version"
                               "\n  and you have requested to see screen number: " +
                               number +
                               "\n"
                               "\n  Ask your network hub or the XFERVIEW author for the most current version."
                               "\n  This version of XFERVIEW is 3.5.\n"
                               "\n\n");
    EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
  }
}

TEST(RunControl, NineValueLinesAreErrorSeven) {
  BoardFolder board;
  std::string configuration = Configuration("PC", "1", "A", "MAIL.LOG");
  // Cuts from the last NEWS.ANS line to the end, leaving nine of the ten value lines. If
  // Configuration stopped writing that line, rfind would give npos and erase would throw
  // std::out_of_range.
  configuration.erase(configuration.rfind("NEWS.ANS\r\n"));
  board.Write("BOARD.CFG", configuration);
  const ProgramRun run = board.RunXferview({"BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  // No progress line is expected and MAIL.LOG is never written: the lines are counted before the
  // log is touched.
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine +
                             "\n  Incorrect number of fields in configuration file"
                             "\n  There should be only 10 lines in configuration file"
                             "\n  that DON'T start with a semicolon (;)."
                             "\n\n");
  EXPECT_EQ(board.Read("XFERVIEW.ERR"),
            "\r\nXFERVIEW Error occurred "
            "\r\n  Incorrect number of fields in configuration file"
            "\r\n  There should be only 10 lines in configuration file"
            "\r\n  that DON'T start with a semicolon (;).");
}

// A folder differs from a missing file: on Linux fopen can open one for reading, and only the
// first read fails, so a check of the open alone would miss it.
TEST(RunControl, ConfigurationThatIsAFolderIsErrorTwo) {
  BoardFolder board;
  board.MakeFolder("BOARD.CFG");
  const ProgramRun run = board.RunXferview({"BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  // Three newlines end the output: the message's own and the two that close a failed run. The
  // message's own line end also appears in the error log, unlike in the entry for error seven.
  EXPECT_EQ(run.console,
            std::string(kBanner) + "\n *************** Unable to open config file: BOARD.CFG! *********\n\n\n");
  EXPECT_EQ(board.Read("XFERVIEW.ERR"),
            "\r\nXFERVIEW Error occurred \r\n *************** Unable to open config file: BOARD.CFG! *********\r\n");
}

constexpr char kLogNotOpened[] =
    "\n  An error has occurred in processing the log file that"
    "\n  you have specified in your configuration file.  Please ensure"
    "\n  you have the correct path\\filename and that the file has"
    "\n  been corrupted.";

// The progress line is printed before the log is opened, so it appears even when the log does not
// exist.
TEST(RunControl, MissingLogIsErrorEightAfterTheProgressLine) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kProgressLine + kLogNotOpened + "\n\n");
  EXPECT_EQ(board.Read("XFERVIEW.ERR"),
            "\r\nXFERVIEW Error occurred "
            "\r\n  An error has occurred in processing the log file that"
            "\r\n  you have specified in your configuration file.  Please ensure"
            "\r\n  you have the correct path\\filename and that the file has"
            "\r\n  been corrupted.");
}

TEST(RunControl, LogThatIsAFolderIsErrorEight) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.MakeFolder("MAIL.LOG");
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kProgressLine + kLogNotOpened + "\n\n");
}

TEST(RunControl, LogWithoutTodayReportsAndGoesOn) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  RunOptions next_day;
  // The same log that succeeds in the first test holds nothing for this date, so the clock alone
  // makes the difference.
  next_day.clock = "1994-01-04 08:00:00";
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"}, next_day);
  EXPECT_EQ(run.exit_status, 0);
  // A day without a transfer is reported but is no failure: the closing line and status 0 stay,
  // although XFERVIEW.ERR gets an entry.
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kProgressLine + kNotFoundReport + kClosingLine);
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), std::string("\r\nXFERVIEW Error occurred ") + kNothingTodayEntry);
}

TEST(RunControl, ImportErrorOfTodayIsNoTransfer) {
  std::string log = xferview_data::kWorkedLogPC;
  // Replacing zero characters inserts the error line before the first received file. A worked log
  // without that text would make find return npos and replace throw.
  log.replace(log.find("  File Received"), 0, "  ERROR 3: bad packet\r\n");
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", log);
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kProgressLine + kNotFoundReport + kClosingLine);
  // The console matches that of a day without a transfer, but this header carries the time and
  // date of today's run, which was found in the log before its error ruled it out.
  EXPECT_EQ(board.Read("XFERVIEW.ERR"),
            std::string("\r\nXFERVIEW Error occurred 14:20 on 01-03-94") + kNothingTodayEntry);
}

// Logs that no mail program wrote: the run reads them to the end and
// finishes as usual.
struct OddLog {
  const char* comment;
  // A std::string can hold NUL bytes, but one built from a bare literal stops at the first, so a
  // row with embedded NULs must pass its length.
  std::string bytes;
  bool found;  // today's transfer in it
};

// Bytes of every value but Ctrl-Z, which would end the log early.
std::string Garbage(std::size_t size) {
  std::string bytes;
  // The fixed seed yields the same bytes in every run, so a failure can be repeated.
  unsigned state = 7;
  // Counts the bytes kept, not the rounds, so dropped Ctrl-Z bytes are made up for and the result
  // has exactly the requested size.
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, as the low bits of such a generator repeat after short periods. With a
    // 32-bit unsigned the first state is 3429651764, which shifted gives 0xCC6C, so the first byte
    // is 0x6C, an 'l'.
    const char byte = static_cast<char>(state >> 16);
    // A Ctrl-Z in the garbage ahead of the worked log would hide today's transfer, and the row
    // that expects it to be found would fail.
    if (byte != '\x1a') bytes.push_back(byte);
  }
  return bytes;
}

TEST(RunControl, OddLogsNeverCrash) {
  const OddLog logs[] = {
      {"binary garbage", Garbage(1 << 20), false},
      {"today's runs inside garbage", Garbage(5000) + "\n" + xferview_data::kWorkedLogPC + Garbage(5000), true},
      {"NUL bytes", std::string("01-03-94\0  14:05 Export\0\r\n\0\0\0  Messages Exported\0...\r\n", 52), true},
      {"a line of a megabyte", std::string(1 << 20, 'x') + "\r\n" + xferview_data::kWorkedLogPC, true},
      {"a megabyte without any line end", std::string(1 << 20, 'y'), false},
      {"no line end at its end", xferview_data::kWorkedLogPC.substr(0, xferview_data::kWorkedLogPC.size() - 2), true},
      {"only line ends", std::string(10000, '\n'), false},
      {"only Ctrl-Z", "\x1a\x1a\x1a", false},
      {"empty", "", false},
  };
  for (const OddLog& log : logs) {
    // The checks below do not stop the loop, so each failure needs the name of its row.
    SCOPED_TRACE(log.comment);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", log.bytes);
    const ProgramRun run = board.RunXferview({"/NI", "/NS", "BOARD.CFG"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kProgressLine +
                               (log.found ? "" : kNotFoundReport) + kClosingLine);
    // The error log must exist exactly when no transfer was found, so odd bytes around a good
    // transfer may not cause an entry.
    EXPECT_EQ(board.Exists("XFERVIEW.ERR"), !log.found);
  }
}

}  // namespace
}  // namespace xferview_e2e
