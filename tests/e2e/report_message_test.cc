// Whole runs that post the report message through real child programs: the
// stand-in UTI programs, and small scripts in their place that note what
// they were given or fail in each way a UTI program can.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kStandIns[] = XFERVIEW_BINARY_DIR "/uti";

// MSG.TXT as UTIHIGH.EXE sees it: the address lines alone.
constexpr char kAddressLines[] =
    "SYSOP\r\n"
    "XFERVIEW\r\n"
    "RELAY REPORT\r\n";

// The complete MSG.TXT of the worked log, posted at 14:30 into a forum whose
// highest message is 812.
constexpr char kPcMessage[] =
    "SYSOP\r\n"
    "XFERVIEW\r\n"
    "RELAY REPORT\r\n"
    "813\r\n"
    "0\r\n"
    "01-03-94\r\n"
    "2:30pm\r\n"
    "PRIVATE\r\n"
    "N\r\n"
    "N\r\n"
    "TEXT:\r\n"
    "  XFERVIEW has found that:\r\n"
    "      17     messages were exported and\r\n"
    "      9      messages were imported\r\n"
    "  to/from MetroNet today.\r\n"
    "\r\n"
    "  The following messages also appeared in MAIL.LOG:\r\n"
    "  3 messages sent to 1:234/5\r\n"
    "  File Received: 0105ABCD.MO1\r\n"
    "\r\n";

const std::string kStartOfRun = std::string(kBanner) +
                                "\n===>  Collecting configuration information from BOARD.CFG\n"
                                "===> Collecting information from MAIL.LOG\n";
constexpr char kHighProgress[] = "===> Collecting high message number from forum number 12\n";
constexpr char kImportProgress[] = "===> Importing message number 813 \n";

// Stand-in scripts. Each notes its arguments, one a line, in <name>.ARGS in
// the current directory (the board folder), and what MSG.TXT held when it
// ran in <name>.SAW. PATH holds only the folders of a test, so the copy
// is made by the system's own cp.
constexpr char kNoteHigh[] = "printf '%s\\n' \"$@\" > UTIHIGH.ARGS\ncommand -p cp MSG.TXT UTIHIGH.SAW\n";
constexpr char kNoteImport[] = "printf '%s\\n' \"$@\" > UTIIMPRT.ARGS\ncommand -p cp \"$2\" UTIIMPRT.SAW\n";
constexpr char kWriteHigh812[] = "printf '812\\r\\n' > \"$2\"\n";

class ReportMessageRun : public ::testing::Test {
 protected:
  ReportMessageRun() {
    // The stand-ins keep their base in the board folder, and a child ended by
    // SIGINT must not have inherited an ignored SIGINT from the test runner.
    unsetenv("UTI_MESSAGE_BASE");
    std::signal(SIGINT, SIG_DFL);
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.MakeFolder("bin");
    board_.MakeFolder("empty");
  }

  // Runs with PATH holding `path` alone; the current directory is searched
  // first in any case.
  ProgramRun Run(std::vector<std::string> path, const std::vector<std::string>& switches = {"/F12"}) const {
    RunOptions options;
    options.path_front = std::move(path);
    options.keep_path = false;
    std::vector<std::string> arguments = switches;
    arguments.push_back("/NS");
    arguments.push_back("BOARD.CFG");
    return board_.RunXferview(arguments, options);
  }

  std::string Bin() const { return board_.PathOf("bin"); }
  std::string Empty() const { return board_.PathOf("empty"); }

  // The error log entry of a failure after the worked log was read, with
  // its line ends stored as CR LF.
  static std::string ErrorEntry(const std::string& piece) { return ErrorLogEntry("14:20 on 01-03-94", piece); }

  BoardFolder board_;
};

TEST_F(ReportMessageRun, StandInsStoreTheReportAsTheForumsNextMessage) {
  board_.MakeFolder("MSGBASE/12");
  board_.Write("MSGBASE/12/812.MSG", "an earlier message\r\n");
  const ProgramRun run = Run({kStandIns});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, kStartOfRun + kHighProgress + kImportProgress + kClosingLine);
  EXPECT_EQ(board_.Read("MSGBASE/12/813.MSG"), kPcMessage);
  EXPECT_FALSE(board_.Exists("MSG.TXT"));
  EXPECT_FALSE(board_.Exists("UTIHIGH.NUM"));
  EXPECT_FALSE(board_.Exists("XFERVIEW.ERR"));
}

TEST_F(ReportMessageRun, StandInsNumberAnEmptyForumFromOne) {
  const ProgramRun first = Run({kStandIns}, {});
  const ProgramRun second = Run({kStandIns}, {});
  EXPECT_EQ(first.exit_status, 0);
  EXPECT_EQ(second.exit_status, 0);
  EXPECT_NE(first.console.find("===> Collecting high message number from forum number 0\n"
                               "===> Importing message number 1 \n"),
            std::string::npos);
  EXPECT_NE(second.console.find("===> Importing message number 2 \n"), std::string::npos);
  EXPECT_EQ(board_.Read("MSGBASE/0/1.MSG").substr(0, 24), "SYSOP\r\nXFERVIEW\r\nRELAY R");
  EXPECT_TRUE(board_.Exists("MSGBASE/0/2.MSG"));
}

TEST_F(ReportMessageRun, StandInsRefuseAForumThatIsNotAPlainNumber) {
  struct Case {
    const char* comment;
    const char* forum_switch;
    const char* forum;
  };
  const Case cases[] = {
      // "/F../x" would be a path, not a switch: a forum never holds "/".
      {"the folder above the base", "/F..", ".."}, {"a DOS path out of the base", "/F..\\x", "..\\x"},
      {"shell syntax", "/F1;rm", "1;rm"},          {"a sign", "/F-1", "-1"},
      {"/F alone gives an empty forum", "/F", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const ProgramRun run = Run({kStandIns}, {c.forum_switch});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.console, kStartOfRun + "===> Collecting high message number from forum number " + c.forum + "\n" +
                               "\n  An unknown UTIHIGH error #1 has occurred. \n\n");
    EXPECT_EQ(board_.Read("MSG.TXT"), kAddressLines);
    EXPECT_FALSE(board_.Exists("MSGBASE"));
  }
}

TEST_F(ReportMessageRun, ProgramsGetTheForumAndFullNamesWhileTheFileIsOnDisk) {
  board_.WriteProgram("bin/UTIHIGH.EXE", std::string(kNoteHigh) + kWriteHigh812);
  board_.WriteProgram("bin/UTIIMPRT.EXE", kNoteImport);
  const ProgramRun run = Run({Bin()});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, kStartOfRun + kHighProgress + kImportProgress + kClosingLine);
  EXPECT_EQ(board_.Read("UTIHIGH.ARGS"), "12\n" + board_.PathOf("UTIHIGH.NUM") + "\n");
  EXPECT_EQ(board_.Read("UTIIMPRT.ARGS"), "12\n" + board_.PathOf("MSG.TXT") + "\n");
  EXPECT_EQ(board_.Read("UTIHIGH.SAW"), kAddressLines);  // flushed before UTIHIGH.EXE ran
  EXPECT_EQ(board_.Read("UTIIMPRT.SAW"), kPcMessage);
  EXPECT_FALSE(board_.Exists("MSG.TXT"));
  EXPECT_FALSE(board_.Exists("UTIHIGH.NUM"));
}

TEST_F(ReportMessageRun, ForumReachesTheProgramsAsOneArgumentUnchanged) {
  struct Case {
    const char* comment;
    const char* forum_switch;
    const char* forum;
  };
  const Case cases[] = {
      {"a command separator", "/F1;rm", "1;rm"},
      {"a command substitution", "/F$(x)", "$(x)"},
      {"a blank", "/Fa b", "a b"},
      {"quotes and a glob", "/F'*\"", "'*\""},
      {"/F alone gives an empty argument", "/F", ""},
  };
  board_.WriteProgram("bin/UTIHIGH.EXE", std::string(kNoteHigh) + kWriteHigh812);
  board_.WriteProgram("bin/UTIIMPRT.EXE", kNoteImport);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const ProgramRun run = Run({Bin()}, {c.forum_switch});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(board_.Read("UTIHIGH.ARGS"), std::string(c.forum) + "\n" + board_.PathOf("UTIHIGH.NUM") + "\n");
    EXPECT_EQ(board_.Read("UTIIMPRT.ARGS"), std::string(c.forum) + "\n" + board_.PathOf("MSG.TXT") + "\n");
    EXPECT_FALSE(board_.Exists("x"));
    EXPECT_FALSE(board_.Exists("rm"));
  }
}

TEST_F(ReportMessageRun, CurrentDirectoryComesBeforeThePath) {
  // The board folder is the current directory of the run.
  board_.WriteProgram("UTIHIGH.EXE", std::string(kNoteHigh) + kWriteHigh812);
  board_.WriteProgram("UTIIMPRT.EXE", kNoteImport);
  const ProgramRun run = Run({kStandIns});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(board_.Read("UTIIMPRT.SAW"), kPcMessage);
  EXPECT_FALSE(board_.Exists("MSGBASE"));  // the stand-ins did not run
}

TEST_F(ReportMessageRun, PathIsSearchedInOrderPastWhatCannotRun) {
  board_.MakeFolder("first");
  board_.Write("first/UTIHIGH.EXE", "not executable\n");  // passed over, as the shell would
  board_.MakeFolder("first/UTIIMPRT.EXE");                // a folder is passed over too
  board_.WriteProgram("bin/UTIHIGH.EXE", kWriteHigh812);
  board_.WriteProgram("bin/UTIIMPRT.EXE", kNoteImport);
  const ProgramRun run = Run({board_.PathOf("first"), Empty(), Bin(), kStandIns});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(board_.Read("UTIIMPRT.SAW"), kPcMessage);
}

// Every failure of a UTI program: exit status 1, the message after the
// progress lines, the entry in XFERVIEW.ERR and MSG.TXT left behind.
TEST_F(ReportMessageRun, FailingProgramsLeaveTheMessageFile) {
  struct Case {
    const char* comment;
    const char* high_script;    // nullptr: no UTIHIGH.EXE anywhere
    const char* import_script;  // nullptr: no UTIIMPRT.EXE anywhere
    bool import_ran;
    const char* piece;  // as the console shows it
    const char* message_left;
  };
  const Case cases[] = {
      {"UTIHIGH.EXE missing", nullptr, "exit 0\n", false,
       "\n  UTI unable to open text file, check UTI for proper operation", kAddressLines},
      {"UTIHIGH.EXE writes no UTIHIGH.NUM", "exit 0\n", "exit 0\n", false, nullptr, kAddressLines},
      {"UTIHIGH.EXE ends with 7", "exit 7\n", "exit 0\n", false, "\n  An unknown UTIHIGH error #7 has occurred. ",
       kAddressLines},
      {"UTIHIGH.EXE ended by Ctrl-C", "kill -INT $$\n", "exit 0\n", false,
       "\n  An unknown UTIHIGH error #256 has occurred. ", kAddressLines},
      {"UTIHIGH.EXE ended by SIGTERM", "kill -TERM $$\n", "exit 0\n", false,
       "\n  An unknown UTIHIGH error #512 has occurred. ", kAddressLines},
      {"UTIHIGH.EXE ended by SIGKILL", "kill -KILL $$\n", "exit 0\n", false,
       "\n  An unknown UTIHIGH error #512 has occurred. ", kAddressLines},
      {"UTIIMPRT.EXE missing", kWriteHigh812, nullptr, true,
       "\n  UTI unable to open text file, check UTI for proper operation", kPcMessage},
      {"UTIIMPRT.EXE ends with 3", kWriteHigh812, "exit 3\n", true, "\n  An unknown UTIIMPRT error #3 has occurred.",
       kPcMessage},
      {"UTIIMPRT.EXE ended by Ctrl-C", kWriteHigh812, "kill -INT $$\n", true,
       "\n  An unknown UTIIMPRT error #256 has occurred.", kPcMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board.MakeFolder("bin");
    if (c.high_script != nullptr) board.WriteProgram("bin/UTIHIGH.EXE", c.high_script);
    if (c.import_script != nullptr) board.WriteProgram("bin/UTIIMPRT.EXE", c.import_script);
    RunOptions options;
    options.path_front = {board.PathOf("bin")};
    options.keep_path = false;
    const ProgramRun run = board.RunXferview({"/F12", "/NS", "BOARD.CFG"}, options);

    // Error 10 names the program directory, which is the board folder.
    const std::string piece =
        c.piece != nullptr ? c.piece : "\n  XFERVIEW unable to open " + board.path() + "/\\UTIHIGH.NUM";
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.console, kStartOfRun + kHighProgress + (c.import_ran ? kImportProgress : "") + piece + "\n\n");
    EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorEntry(piece));
    EXPECT_EQ(board.Read("MSG.TXT"), c.message_left);
    EXPECT_FALSE(board.Exists("UTIHIGH.NUM"));
  }
}

TEST_F(ReportMessageRun, FailingUtiHighLeavesWhatItWrote) {
  board_.WriteProgram("bin/UTIHIGH.EXE", "printf '812\\r\\n' > \"$2\"\nexit 2\n");
  const ProgramRun run = Run({Bin()});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(board_.Read("UTIHIGH.NUM"), "812\r\n");
  EXPECT_EQ(board_.Read("MSG.TXT"), kAddressLines);
}

TEST_F(ReportMessageRun, ProgramsAreNeverRunThroughAShell) {
  // A file without "#!" is a script only to a shell; started directly it
  // cannot run, which is error 12.
  board_.Write("bin/UTIHIGH.EXE", "printf '812\\r\\n' > \"$2\"\n");
  chmod(board_.PathOf("bin/UTIHIGH.EXE").c_str(), 0755);
  const ProgramRun run = Run({Bin()});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.console,
            kStartOfRun + kHighProgress + "\n  UTI unable to open text file, check UTI for proper operation\n\n");
  EXPECT_FALSE(board_.Exists("UTIHIGH.NUM"));
}

TEST_F(ReportMessageRun, NoImportAndDisplayModeRunNothing) {
  struct Case {
    const char* comment;
    std::vector<std::string> switches;
  };
  const Case cases[] = {
      {"/NI", {"/NI"}},
      {"display mode", {"/3"}},
  };
  board_.WriteProgram("UTIHIGH.EXE", std::string(kNoteHigh) + kWriteHigh812);
  board_.WriteProgram("UTIIMPRT.EXE", kNoteImport);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const ProgramRun run = Run({kStandIns}, c.switches);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.console.find("===> Collecting high message number"), std::string::npos);
    EXPECT_FALSE(board_.Exists("UTIHIGH.ARGS"));
    EXPECT_FALSE(board_.Exists("MSG.TXT"));
    EXPECT_FALSE(board_.Exists("MSGBASE"));
  }
}

}  // namespace
}  // namespace xferview_e2e
