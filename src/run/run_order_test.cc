/*
 * Plays whole runs of RunXferview against a FakePlatform and checks what a run leaves outside
 * itself: exit status, console bytes, files, locks and child programs. A test fills the platform
 * with files, a clock, faults or a signal, lets RunWith make the call, and then reads what the
 * platform recorded. The folder in argument 0 matters: once the program directory is chosen,
 * "/bbs/xferview" puts XFERVIEW.ERR and XFERVIEW.LCK in /bbs, and a bare "xferview" leaves them in
 * the current directory. RunAtTheBorder prepares one platform per test, so a test that loops over
 * cases there has to clear what the case before it left behind.
 */
#include "run/run_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "run/fake_run.h"

namespace xferview {
namespace {

// The banner in code page 437 bytes: ╔ 0xC9, ═ 0xCD, ╗ 0xBB, ║ 0xBA,
// ╚ 0xC8, ╝ 0xBC.
const std::string kRule(36, '\xCD');
// A hex escape takes in every hex digit that follows it, so each box byte must be followed by a
// blank, a backslash or the end of its literal. A letter from A to F directly after \xBA would
// change the byte.
const std::string kBanner =
    "                   \xC9" + kRule + "\xBB\n" + "                   \xBA            XFERVIEW v3.5           \xBA\n" +
    "                   \xBA     Xferview Screen Generator      \xBA\n" + "                   \xC8" + kRule + "\xBC\n";

// These are arrays, not pointers, so that sizeof minus 1 gives the length of the text without its
// closing NUL. As pointers they would give the size of an address.
constexpr char kUsageStart[] = "\n  ************* INCORRECT SYNTAX! ****************";
constexpr char kUsageEnd[] = "\n                                 be imported to\n\n";

// The vector has no null pointer after its last argument, so a run must stop at argc. The folder
// of the installed program keeps its default, empty. The platform is passed by reference, because
// the tests read its records after the run.
int RunWith(FakePlatform& platform, std::vector<const char*> argv) {
  return RunXferview(platform, static_cast<int>(argv.size()), argv.data());
}

// Without a configuration file the run ends with status 1, yet the banner is already out, because
// it is printed before the arguments are checked. Its length is 4 * 58 = 232 bytes, the offset
// from which later tests read the rest of the console.
TEST(RunOrder, BannerAfterTheClearedConsole) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE"}), 1);
  EXPECT_EQ(platform.console_clears, 1);
  EXPECT_EQ(platform.console.substr(0, kBanner.size()), kBanner);
  EXPECT_EQ(kBanner.size(), 4 * (19 + 38 + 1));  // each line 19 blanks and a box of 38
}

TEST(RunOrder, NoArgumentIsTheUsageText) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE"}), 1);
  const std::string& console = platform.console;
  EXPECT_EQ(console.substr(kBanner.size(), sizeof kUsageStart - 1), kUsageStart);
  // Compares the end of the console. The prefix check above has to hold as well, so that text
  // added before or after the usage text is noticed.
  EXPECT_EQ(console.substr(console.size() - (sizeof kUsageEnd - 1)), kUsageEnd);
  // The program directory is chosen before the arguments are counted, so the entry lies beside the
  // program. For the usage error it is the header alone, without the text shown on the console.
  EXPECT_EQ(platform.files["D:\\BBS\\XFERVIEW.ERR"], "\r\nXFERVIEW Error occurred ");
}

// Run looks at the first character of argument 1 alone, so whatever follows the question mark,
// even a switch name or a path in the next argument, makes no difference.
TEST(RunOrder, FirstArgumentBeginningWithQuestionMarkIsTheUsageText) {
  for (const char* first : {"?", "?x", "?NS"}) {
    FakePlatform platform;
    EXPECT_EQ(RunWith(platform, {"xferview", first, "B.CFG"}), 1);
    EXPECT_EQ(platform.console.substr(kBanner.size(), sizeof kUsageStart - 1), kUsageStart) << first;
    EXPECT_EQ(platform.files["XFERVIEW.ERR"], "\r\nXFERVIEW Error occurred ");
  }
}

// The question mark asks for the usage text as argument 1 only. Later it is an ordinary path, and
// the last path given wins: "?" replaces "CFG1", as the name in the error shows.
TEST(RunOrder, QuestionMarkAfterAPathIsThePath) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"xferview", "CFG1", "?"}), 1);
  EXPECT_EQ(platform.console.substr(kBanner.size()),
            "\n *************** Unable to open config file: ?! *********\n\n\n");
}

// AnswerInformationRequest returns before the console is cleared and the banner printed, which is
// why the console can be compared as a whole and the count of clears stays 0.
TEST(RunOrder, LoneVersionIsAnsweredAlone) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "--version"}), 0);
  EXPECT_EQ(platform.console, "xferview 3.5\n");
  EXPECT_EQ(platform.console_clears, 0);
  EXPECT_TRUE(platform.files.empty());
}

constexpr char kHelpStart[] = "Usage: xferview [SWITCH...] [OPTION...] CONFIG-FILE\n";

TEST(RunOrder, LoneHelpIsTheHelpTextOfToday) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "--help"}), 0);
  const std::string& console = platform.console;
  // rfind with position 0 can match only at the very start, so it is a prefix test that does not
  // search the rest of the text. The other tests use the same form.
  EXPECT_EQ(console.rfind(kHelpStart, 0), 0u);
  EXPECT_EQ(console.back(), '\n');
  EXPECT_EQ(console.find("INCORRECT SYNTAX"), std::string::npos);
  EXPECT_EQ(platform.console_clears, 0);
  EXPECT_TRUE(platform.files.empty());
}

// Either question is answered wherever it stands, the first of the two
// when both are asked, before a switch could end the run or be warned of.
TEST(RunOrder, QuestionsAreAnsweredWhereverTheyStand) {
  struct Row {
    std::vector<const char*> argv;
    bool version;  // else the help text
  };
  // Several rows carry an argument that would matter if parsing came first: "?" as argument 1
  // would bring the usage text, and 30 February is no date. The two rows with both questions
  // differ only in order, which decides the answer.
  const Row rows[] = {
      {{"xferview", "--version", "mail.cfg"}, true},
      {{"xferview", "mail.cfg", "--version"}, true},
      {{"xferview", "/NS", "--version"}, true},
      {{"xferview", "/NI", "--help", "mail.cfg"}, false},
      {{"xferview", "--help", "--version"}, false},
      {{"xferview", "--version", "--help"}, true},
      {{"xferview", "/H", "--help"}, false},
      {{"xferview", "/9", "--version"}, true},
      {{"xferview", "/D1994-02-30", "--help"}, false},
      {{"xferview", "?", "--version"}, true},
      {{"xferview", "/Q", "--verbose", "--version"}, true},
  };
  // Every row gets a new platform, so that the counts and the console start empty. Argument 1 is
  // printed with a failure to tell the rows apart.
  for (const Row& row : rows) {
    FakePlatform platform;
    EXPECT_EQ(RunWith(platform, row.argv), 0) << row.argv[1];
    if (row.version) {
      EXPECT_EQ(platform.console, "xferview 3.5\n") << row.argv[1];
    } else {
      EXPECT_EQ(platform.console.rfind(kHelpStart, 0), 0u) << row.argv[1];
    }
    EXPECT_EQ(platform.console_clears, 0);
    EXPECT_EQ(platform.standard_error, "");
    EXPECT_TRUE(platform.files.empty());
  }
}

// Other spellings name no option: each refuses the run with error 23 and
// the option it most likely meant. A single "-" is no long option: such an
// argument is a path as ever.
TEST(RunOrder, OtherFormsOfTheQuestionsAreRefusedWithTheNearestOption) {
  // The cases cover letter case, a trailing blank, a value attached with "=" and two swapped
  // letters. The message repeats the argument exactly as given, so the one with the blank shows it
  // before the full stop.
  const std::pair<const char*, const char*> cases[] = {
      {"--Version", "--version"}, {"--HELP", "--help"},           {"--version ", "--version"},
      {"--help=all", "--help"},   {"--version=3.5", "--version"}, {"--hlep", "--help"},
  };
  for (const auto& [other, nearest] : cases) {
    FakePlatform platform;
    EXPECT_EQ(RunWith(platform, {"xferview", other}), 1) << other;
    EXPECT_EQ(platform.console, kBanner + "\n  XFERVIEW has no option " + other + ".\n  Did you mean " + nearest +
                                    "? xferview --help lists every option.\n\n");
    EXPECT_EQ(platform.standard_error, "");
  }
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"xferview", "-version"}), 1);
  EXPECT_EQ(platform.console, kBanner + "\n *************** Unable to open config file: -version! *********\n\n\n");
  EXPECT_EQ(platform.standard_error, "");
}

// The DOS version is checked before ChooseProgramDirectory, so the folder D:\BBS of argument 0 has
// no effect yet and the entry goes to plain XFERVIEW.ERR. Moving that check after the choice would
// break this test.
TEST(RunOrder, OldDosIsErrorNineLoggedInTheCurrentDirectory) {
  FakePlatform platform;
  platform.dos_version = {2, 11};
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "B.CFG"}), 1);
  EXPECT_EQ(platform.console, kBanner + "\n  XFERVIEW requires at least version 3.0 or higher of DOS\n\n");
  // Counted before the lookup below, since operator[] on the map would itself add a missing entry.
  EXPECT_EQ(platform.files.size(), 1u);
  EXPECT_EQ(platform.files["XFERVIEW.ERR"],
            "\r\nXFERVIEW Error occurred \r\n  XFERVIEW requires at least version 3.0 or higher of DOS");
}

TEST(RunOrder, DosThreeIsEnough) {
  FakePlatform platform;
  platform.dos_version = {3, 0};
  // Major version 3 is not below the limit of 3, so the run goes on. No path is given, so the
  // configuration path is empty and nothing stands between the colon and the exclamation mark.
  EXPECT_EQ(RunWith(platform, {"xferview", "/3"}), 1);  // goes on to error 2
  EXPECT_EQ(platform.console, kBanner + "\n *************** Unable to open config file: ! *********\n\n\n");
  EXPECT_TRUE(platform.files.empty());  // display mode: nothing logged
}

// One export of 17 messages on January 3, 1994, written month first. Tests that leave the
// platform's clock alone find it as today's transfer; those that set January 4 find nothing for
// today.
const char kPcLog[] =
    "01-03-94  14:05 Export to hub\r\n"
    "  Messages Exported ...... 17\r\n"
    "  EXPORT Facility Done\r\n";

// Ten value lines after a line beginning with a semicolon, which does not count as a value. The
// number must stay exact, because Run refuses a configuration whose count differs from
// kConfigurationValueLines. The log path is the eighth value, the two news files are the ninth and
// tenth.
std::string Configuration(const std::string& log_path) {
  return "; board\r\nreserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\n" + log_path +
         "\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
}

// /NI leaves out the report and /NS the screens, so neither child programs nor news files are
// needed, and the console can be compared in full: banner, two progress lines and the closing
// line.
TEST(RunOrder, WholeRunEndsWithTheClosingLine) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "/NI", "/NS", "B.CFG"}), 0);
  EXPECT_EQ(platform.console, kBanner +
                                  "\n===>  Collecting configuration information from B.CFG\n"
                                  "===> Collecting information from MAIL.LOG\n"
                                  "\n\n\n\n  XFERVIEW complete.\n");
  // Uses count, not operator[], because a lookup by operator[] would create the very entry whose
  // absence is checked.
  EXPECT_EQ(platform.files.count("D:\\BBS\\XFERVIEW.ERR"), 0u);
}

// --json -: the console is standard error from before the clear, so that
// standard output is the summary alone; a summary that cannot be written
// there is error 18. A long option without its value is error 1.
TEST(RunOrder, SummaryOnStandardOutputMovesTheConsoleFirst) {
  // The empty entry is the run without a fault. "write -" fails as the summary is handed over,
  // "finish -" only at the closing flush, so the two differ in what has already reached standard
  // output.
  for (const char* fault : {"", "write -", "finish -"}) {
    SCOPED_TRACE(fault);
    FakePlatform platform;
    platform.files["B.CFG"] = Configuration("MAIL.LOG");
    platform.files["MAIL.LOG"] = kPcLog;
    if (fault[0] != '\0') platform.faults = {fault};
    const bool fails = fault[0] != '\0';
    EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "/NS", "--json", "-", "B.CFG"}), fails ? 1 : 0);
    // The recorded value is the length of the console text at the move: 0 means that nothing had
    // been printed yet. The clear still happens once, after the move, and so on standard error.
    EXPECT_EQ(platform.console_moved_at, std::optional<std::size_t>(0));
    EXPECT_EQ(platform.console_clears, 1);
    // Bytes handed to standard output before a failed flush are out there.
    const bool lost = std::string(fault) == "write -";
    EXPECT_EQ(platform.files["-"].rfind("{\n  \"program\": \"xferview\",\n", 0), lost ? std::string::npos : 0u);
    // Compares two truths: the error 18 text must be there when a fault was set and must be
    // missing when none was.
    EXPECT_EQ(platform.console.find("Unable to write JSON summary: -!") != std::string::npos, fails);
  }
  // The option stands last so that no argument follows it; "--json" takes the next argument as its
  // value and would otherwise take B.CFG. "--html=" has its value attached, but empty. Neither
  // sends JSON to standard output, so the console stays where it is.
  for (const char* missing : {"--json", "--html="}) {
    FakePlatform platform;
    platform.files["B.CFG"] = Configuration("MAIL.LOG");
    EXPECT_EQ(RunWith(platform, {"xferview", "B.CFG", missing}), 1) << missing;
    EXPECT_NE(platform.console.find(kUsageStart), std::string::npos) << missing;
    EXPECT_FALSE(platform.console_moved_at.has_value());
  }
}

// The platform holds no NONE.LOG. ReadLog gives the failure back instead of ending the run itself,
// and Run raises it afterwards, so the progress line stands before the error.
TEST(RunOrder, MissingLogIsErrorEightAfterTheProgressLine) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("NONE.LOG");
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "/NI", "B.CFG"}), 1);
  EXPECT_EQ(platform.console.substr(kBanner.size()),
            "\n===>  Collecting configuration information from B.CFG\n"
            "===> Collecting information from NONE.LOG\n"
            "\n  An error has occurred in processing the log file that"
            "\n  you have specified in your configuration file.  Please ensure"
            "\n  you have the correct path\\filename and that the file has"
            "\n  been corrupted."
            "\n\n");
  EXPECT_EQ(platform.files["D:\\BBS\\XFERVIEW.ERR"].rfind("\r\nXFERVIEW Error occurred \r\n  An error has", 0), 0u);
}

// The clock stands on January 4 and the log ends on January 3. That is no failure: the status is 0
// and the closing line appears, although the error log gets an entry. /NS is not needed, since the
// screens are left out when no transfer was found.
TEST(RunOrder, NothingTodayGoesOnToTheClosingLine) {
  FakePlatform platform;
  platform.clock = {1994, 1, 4, 2, 8, 0};
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 0);
  const std::string& console = platform.console;
  EXPECT_NE(console.find("\n==>      Today's date not found in MAIL.LOG.\n\n\n\n\n  XFERVIEW complete.\n"),
            std::string::npos);
  EXPECT_EQ(platform.files["XFERVIEW.ERR"].rfind("\r\nXFERVIEW Error occurred \r\n==>  Screen display", 0), 0u);
}

// A whole run on a board whose log holds today's exchange, with UTI
// programs that work; each case fails one thing of the operating system.
class RunAtTheBorder : public ::testing::Test {
 protected:
  RunAtTheBorder() {
    platform_.files["BOARD.CFG"] =
        "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
    platform_.files["MAIL.LOG"] =
        "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n  EXPORT Facility Done\r\n";
    // Stands in for the program that finds the high message number: it answers through the file
    // named by its third argument and reports success. at() throws if the run passes fewer
    // arguments, so a changed command line does not go unnoticed.
    platform_.children["UTIHIGH.EXE"] = [](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      platform.files[child.arguments.at(2)] = "812\r\n";
      return 0;
    };
    platform_.children["UTIIMPRT.EXE"] = [](FakePlatform&, const FakePlatform::ChildRun&) { return 0; };
  }
  int Run(std::vector<const char*> arguments = {"/bbs/xferview", "BOARD.CFG"}) {
    return RunWith(platform_, std::move(arguments));
  }
  // Creates an empty entry when there is no log, so a test that expects none has to use count on
  // the files before calling this.
  std::string ErrorLog() { return platform_.files["/bbs/XFERVIEW.ERR"]; }

  FakePlatform platform_;
};

TEST_F(RunAtTheBorder, ReadErrorsAreNeverTheEndOfAFile) {
  const struct {
    const char* fault;
    const char* piece;
  } cases[] = {
      {"read BOARD.CFG", "\n *************** Unable to open config file: BOARD.CFG! *********\n"},
      // Nothing of half a log is reported or shown.
      {"read MAIL.LOG", "\n  An error has occurred in processing the log file that"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    platform_.faults = {c.fault};
    platform_.files.erase("/bbs/XFERVIEW.ERR");
    EXPECT_EQ(Run(), kExitFailure);
    EXPECT_NE(platform_.console.find(c.piece), std::string::npos) << platform_.console;
    EXPECT_EQ(ErrorLog().rfind("\r\nXFERVIEW Error occurred \r\n", 0), 0u) << ErrorLog();  // no stamp
    EXPECT_TRUE(platform_.child_runs.empty());
    EXPECT_EQ(platform_.files.count("NEWS.ASC"), 0u);
  }
}

TEST_F(RunAtTheBorder, RunsOfOneProgramDirectoryTakeTurnsToReport) {
  platform_.busy_locks = {"/bbs/XFERVIEW.LCK"};
  bool held_while_reporting = false;
  // Replaces the import program of the fixture with one that notes whether the lock is held while
  // it runs. After the run this could no longer be seen, as the lock has been given back by then.
  platform_.children["UTIIMPRT.EXE"] = [&held_while_reporting](FakePlatform& platform, const FakePlatform::ChildRun&) {
    held_while_reporting = platform.held_locks.count("/bbs/XFERVIEW.LCK") != 0;
    return 0;
  };
  EXPECT_EQ(Run(), kExitSuccess);
  // The waiting line must come directly before the first line of the report, which shows that the
  // turn is taken before the high message number is asked for. A number read while another run was
  // still posting could be out of date.
  EXPECT_NE(platform_.console.find("===> Waiting for another XFERVIEW run to end (lock file /bbs/XFERVIEW.LCK)\n"
                                   "===> Collecting high message number"),
            std::string::npos)
      << platform_.console;
  EXPECT_TRUE(held_while_reporting);
  EXPECT_TRUE(platform_.held_locks.empty());  // given back at the end of the run
}

// The turn is taken for the report or for the history. /NI leaves out the report, /1 is display
// mode, and no --history is given, so neither reason remains.
TEST_F(RunAtTheBorder, RunsThatPostNothingTakeNoTurn) {
  for (const char* no_report : {"/NI", "/1"}) {
    SCOPED_TRACE(no_report);
    platform_.calls.clear();
    EXPECT_EQ(Run({"/bbs/xferview", no_report, "BOARD.CFG"}), kExitSuccess);
    for (const std::string& call : platform_.calls) EXPECT_EQ(call.rfind("lock", 0), std::string::npos);
  }
}

// Error 11, whose message names the lock file and the system's reason
// rather than MSG.TXT, which was never tried.
TEST_F(RunAtTheBorder, LockFileThatCannotBeMadeIsErrorEleven) {
  platform_.faults = {"lock /bbs/XFERVIEW.LCK"};
  // The reason set here must appear word for word in the message.
  platform_.failure_reason = "No locks available";
  EXPECT_EQ(Run(), kExitFailure);
  EXPECT_NE(platform_.console.find("\n  XFERVIEW unable to lock /bbs/XFERVIEW.LCK: No locks available\n\n"),
            std::string::npos)
      << platform_.console;
  EXPECT_EQ(platform_.console.find("MSG.TXT"), std::string::npos);
  // The lock comes before the first child program, so a run that cannot take its turn has started
  // nothing.
  EXPECT_TRUE(platform_.child_runs.empty());
}

// Interruptions arrive in two ways. One thrown during a named operation unwinds the run to the
// handler in RunXferview; one that is merely pending is picked up by TakeInterruption after the
// run has finished, and turns its success into 128 plus the number, for SIGHUP 129.
TEST_F(RunAtTheBorder, SignalEndsTheRunWithItsNumberAndIsLogged) {
  const struct {
    const char* comment;
    const char* at;  // empty: where nothing waits, told at the end
    int signal_number;
    std::vector<const char*> arguments;
    bool logged;
  } cases[] = {
      {"SIGTERM while UTIHIGH.EXE runs", "run UTIHIGH.EXE", 15, {"/bbs/xferview", "BOARD.CFG"}, true},
      {"SIGHUP while the news files are written", "finish NEWS.ANS", 1, {"/bbs/xferview", "BOARD.CFG"}, true},
      {"SIGHUP where nothing waits", "", 1, {"/bbs/xferview", "BOARD.CFG"}, true},
      {"Ctrl-C at a display-mode prompt", "key", 2, {"/bbs/xferview", "/1", "BOARD.CFG"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    platform_.files.erase("/bbs/XFERVIEW.ERR");
    // Written anew for each case, because a case whose signal comes at the end has already
    // replaced the news files.
    platform_.files["NEWS.ASC"] = "old ascii\r\n";
    platform_.console.clear();
    if (c.at[0] == '\0') {
      platform_.pending_signal = c.signal_number;
    } else {
      platform_.interrupt_signal = c.signal_number;
      platform_.interrupt_at = c.at;
    }
    EXPECT_EQ(Run(c.arguments), 128 + c.signal_number);
    const std::string piece = "\n  XFERVIEW was interrupted by signal " + std::to_string(c.signal_number) + " (" +
                              (c.signal_number == 15  ? "SIGTERM"
                               : c.signal_number == 2 ? "SIGINT"
                                                      : "SIGHUP") +
                              ").";
    // The message must be the last thing on the console; the 2 stands for the two line feeds that
    // close it.
    EXPECT_EQ(platform_.console.substr(platform_.console.size() - piece.size() - 2), piece + "\n\n");
    if (c.logged) {
      // The log has CR LF where the console has LF, so the leading line feed is cut off and CR LF
      // put in its place. The header has a time stamp here because the mail log was read before
      // the signal came.
      EXPECT_EQ(ErrorLog(), "\r\nXFERVIEW Error occurred 14:05 on 01-03-94" + piece.substr(1).insert(0, "\r\n"));
    } else {
      EXPECT_EQ(platform_.files.count("/bbs/XFERVIEW.ERR"), 0u);
    }
    // The signal comes while the second file is being finished. NEWS.ASC still has its old text
    // then, so callers do not see a new screen beside an old one.
    if (c.at == std::string("finish NEWS.ANS")) {
      EXPECT_EQ(platform_.files["NEWS.ASC"], "old ascii\r\n");  // never renamed in
    }
  }
}

}  // namespace
}  // namespace xferview

namespace xferview {
namespace {

constexpr char kHistoryHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";

// The length is compared first, because the subtraction is unsigned: for a text shorter than its
// end it would wrap round, and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// With /NI no report has taken the turn, so the history step takes it itself. The row reads 0
// imported, 17 exported, last transfer at 14:05, one run.
TEST(RunOrderHistory, ARunThatFindsTodayRecordsItUnderItsTurnEvenWithoutAReport) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "/NI", "/NS", "--history", "H.CSV", "B.CFG"}), 0);
  EXPECT_EQ(platform.files["H.CSV"], std::string(kHistoryHeader) + "1994-01-03,MetroNet,PC,0,17,14:05,1\r\n");
  const std::vector<std::string>& calls = platform.calls;
  const auto lock = std::find(calls.begin(), calls.end(), "lock /bbs/XFERVIEW.LCK");
  const auto read = std::find(calls.begin(), calls.end(), "open H.CSV");
  ASSERT_NE(lock, calls.end());
  // The lock must precede the reading, not just the writing: two runs that both read the old file
  // would each write back their own version, and one row would be lost.
  EXPECT_LT(lock, read);
  EXPECT_NE(platform.console.find("\n\n\n\n  XFERVIEW complete.\n"), std::string::npos);
}

// Each half misses one condition of the history step: the first run finds no transfer for January
// 4, the second finds one but is in display mode.
TEST(RunOrderHistory, NoRowWithoutTodaysTransferNorInDisplayMode) {
  FakePlatform quiet;
  quiet.clock = {1994, 1, 4, 2, 8, 0};
  quiet.files["B.CFG"] = Configuration("MAIL.LOG");
  quiet.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(quiet, {"xferview", "/NI", "--history=H.CSV", "B.CFG"}), 0);
  EXPECT_EQ(quiet.files.count("H.CSV"), 0u);
  FakePlatform display;
  display.files["B.CFG"] = Configuration("MAIL.LOG");
  display.files["MAIL.LOG"] = kPcLog;
  display.keys = {Key::kOther};
  RunWith(display, {"xferview", "/1", "--history=H.CSV", "B.CFG"});
  EXPECT_EQ(display.files.count("H.CSV"), 0u);
}

// The same lock failure is error 11 when the report asks for the turn. /NI leaves the history step
// as the first to ask, and it passes its own error code, so the message names H.CSV as well as the
// lock.
TEST(RunOrderHistory, ATurnThatCannotBeTakenForTheHistoryIsError21) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  platform.faults = {"lock XFERVIEW.LCK"};
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "--history=H.CSV", "B.CFG"}), 1);
  EXPECT_NE(platform.console.find("\n  XFERVIEW unable to update the history file H.CSV"
                                  "\n  XFERVIEW unable to lock XFERVIEW.LCK: Input/output error\n\n"),
            std::string::npos)
      << platform.console;
  EXPECT_EQ(platform.files.count("H.CSV"), 0u);
}

TEST(RunOrderHistory, StatsPrintsTheTablesAloneAndLogsNothing) {
  FakePlatform platform;
  platform.files["H.CSV"] =
      std::string(kHistoryHeader) + "1994-01-02,MetroNet,PC,1,1,,1\r\n1994-01-03,MetroNet,PC,0,17,14:05,1\r\nbad\r\n";
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "--stats", "H.CSV", "--days=2"}), 0);
  EXPECT_EQ(platform.console_clears, 0);
  EXPECT_EQ(platform.console.rfind("\nMetroNet: the last 2 days to Mon 1994-01-03\n", 0), 0u) << platform.console;
  EXPECT_NE(platform.console.find("  Mon 1994-01-03         0        17  14:05     1\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(platform.console, "===> History file H.CSV: line 4 cannot be read; it is kept as it stands.\n"));
  // H.CSV is still the one file: the unreadable line causes a warning but no error log.
  EXPECT_EQ(platform.files.size(), 1u);

  FakePlatform json;
  json.files = platform.files;
  // /D sets the day to count back from, and without --days the count is 30.
  EXPECT_EQ(RunWith(json, {"/bbs/xferview", "--json", "-", "--stats=H.CSV", "/D1994-01-04"}), 0);
  // Standard output holds the object alone; the warning goes to the console, which is standard error.
  const std::string& object = json.files["-"];
  EXPECT_EQ(object.rfind("{\"history\":\"H.CSV\",\"today\":\"1994-01-04\",\"day_count\":30,", 0), 0u) << object;
  EXPECT_TRUE(EndsWith(object, "}]}],\"unreadable_lines\":[4]}\n")) << object;
  EXPECT_EQ(json.console_moved_at, std::optional<std::size_t>(0));  // before anything was printed
  EXPECT_EQ(json.console, "===> History file H.CSV: line 4 cannot be read; it is kept as it stands.\n");
}

// The request is answered before metrics are asked for and before the banner, so the console holds
// the error text alone. A history with nothing but its header is readable and gives status 0; with
// --json naming a file, the object goes there and no table is printed.
TEST(RunOrderHistory, StatsOfAFileThatCannotBeReadIsError22OnTheConsoleAlone) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "--stats", "NONE.CSV"}), 1);
  EXPECT_EQ(platform.console, "\n  XFERVIEW unable to read the history file NONE.CSV\n\n");
  EXPECT_TRUE(platform.files.empty());
  FakePlatform to_file;
  to_file.files["H.CSV"] = kHistoryHeader;
  EXPECT_EQ(RunWith(to_file, {"/bbs/xferview", "--stats", "H.CSV", "--json", "out.json"}), 0);
  EXPECT_EQ(to_file.files["out.json"].rfind("{\"history\":\"H.CSV\",", 0), 0u);
  EXPECT_EQ(to_file.console, "");
}

}  // namespace
}  // namespace xferview
