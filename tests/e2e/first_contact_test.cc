// What a new sysop trips over first, on the real program: a mistyped
// option, a log type that names none, a UTI program not on the PATH, and
// the statistics of a young history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// Runs with standard error kept in ERRORS.TXT, beside standard output.
ProgramRun RunKeepingErrors(const BoardFolder& board, const std::vector<std::string>& arguments,
                            RunOptions options = {}) {
  options.wrapper = {"sh", "-c", "exec \"$@\" 2>ERRORS.TXT", "sh"};
  return board.RunXferview(arguments, options);
}

// A mistyped option on a whole board: refused before the configuration is
// read, so no report is posted and no news file written; the error alone
// is told and logged.
TEST(FirstContact, AMistypedOptionRefusesTheRunBeforeAnythingIsDone) {
  struct Case {
    std::vector<std::string> arguments;
    std::string piece;
  };
  const Case cases[] = {
      {{"--hlep"}, "\n  XFERVIEW has no option --hlep.\n  Did you mean --help? xferview --help lists every option."},
      {{"/F12", "--dyr-run", "BOARD.CFG"},
       "\n  XFERVIEW has no option --dyr-run.\n  Did you mean --dry-run? xferview --help lists every option."},
      {{"BOARD.CFG", "--verbose"}, "\n  XFERVIEW has no option --verbose.\n  xferview --help lists every option."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board.MakeFolder("bin");
    board.WriteProgram("bin/UTIHIGH.EXE", "touch HIGH.RAN\n");
    RunOptions options;
    options.path_front = {board.PathOf("bin")};
    const ProgramRun run = RunKeepingErrors(board, c.arguments, options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.console, std::string(kBanner) + c.piece + "\n\n");
    EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("", c.piece));
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"BOARD.CFG", "ERRORS.TXT", "MAIL.LOG", "XFERVIEW.ERR", "bin"}));
    EXPECT_EQ(board.Read("ERRORS.TXT"), "");
  }
}

// "binkd" and "X" name no log type: the log is read as type PC, as it
// always was, and standard error says so once.
TEST(FirstContact, AnUnknownLogTypeIsReadAsPcWithAWarning) {
  for (const std::string type : {"X", "binkd"}) {
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration(type, "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    const ProgramRun run = RunKeepingErrors(board, {"/NI", "/NS", "BOARD.CFG"});
    EXPECT_EQ(run.exit_status, 0) << run.console;
    EXPECT_EQ(run.console,
              std::string(kBanner) + kConfigurationLine + "===> Collecting information from MAIL.LOG\n" + kClosingLine);
    EXPECT_EQ(board.Read("ERRORS.TXT"), "xferview: BOARD.CFG: the log type letter \"" + type.substr(0, 1) +
                                            "\" of value line 3 (\"" + type +
                                            "\") is none of T, PC, R, P, G, I, S, H, C; read as PC\n");
  }
}

// Error 12's own text stays as it was; standard error names the program
// and the PATH it was looked for along.
TEST(FirstContact, ErrorTwelveNamesTheProgramAndThePath) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.MakeFolder("empty");
  RunOptions options;
  options.path_front = {board.PathOf("empty")};
  options.keep_path = false;
  const ProgramRun run = RunKeepingErrors(board, {"/F12", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 1);
  const std::string piece = "\n  UTI unable to open text file, check UTI for proper operation";
  EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("14:20 on 01-03-94", piece));
  EXPECT_EQ(board.Read("ERRORS.TXT"),
            "xferview: UTIHIGH.EXE was not found in the current directory or along PATH, or could not be started; "
            "PATH=" +
                board.PathOf("empty") + "\n");
}

// Twelve days of history: the days from its first, the two weeks and two
// months it touches, and "-" for what has no row.
TEST(FirstContact, StatisticsOfTwelveDaysShowNothingBeforeTheFirst) {
  BoardFolder board;
  board.Write("H.CSV",
              "day,network,log_type,imported,exported,last_transfer,runs\r\n"
              "1993-12-23,MetroNet,PC,10,3,06:00,1\r\n"
              "1993-12-24,MetroNet,PC,4,1,06:02,1\r\n"
              "1994-01-03,MetroNet,PC,31,12,06:18,2\r\n");
  const ProgramRun run = board.RunXferview({"--stats", "H.CSV", "--days", "14"});
  EXPECT_EQ(run.exit_status, 0);
  std::string days;
  for (const char* day : {"Sat 1993-12-25", "Sun 1993-12-26", "Mon 1993-12-27", "Tue 1993-12-28", "Wed 1993-12-29",
                          "Thu 1993-12-30", "Fri 1993-12-31", "Sat 1994-01-01", "Sun 1994-01-02"}) {
    days += std::string("  ") + day + "         -         -  -         -\n";
  }
  EXPECT_EQ(run.console,
            "\nMetroNet: its history from Thu 1993-12-23 to Mon 1994-01-03\n"
            "\n  Day             Imported  Exported  Last    Runs\n"
            "  Thu 1993-12-23        10         3  06:00     1\n"
            "  Fri 1993-12-24         4         1  06:02     1\n" +
                days +
                "  Mon 1994-01-03        31        12  06:18     2\n"
                "  Total                 45        16\n"
                "\n  Week from       Imported  Exported  Days\n"
                "  Mon 1993-12-20        14         4     2\n"
                "  Mon 1993-12-27         -         -     -\n"
                "  Mon 1994-01-03        31        12     1\n"
                "  Total                 45        16     3\n"
                "\n  Month           Imported  Exported  Days\n"
                "  December 1993         14         4     2\n"
                "  January 1994          31        12     1\n"
                "  Total                 45        16     3\n");
}

}  // namespace
}  // namespace xferview_e2e
