// Whole runs with the /D switch: the bulletin of an earlier day rebuilt on a
// later one, and days that are refused before anything is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// The day of the worked logs, a Monday, and a clock two days after it,
// just past midnight.
constexpr char kLogDay[] = "1994-01-03 14:30:00";
constexpr char kTwoDaysLater[] = "1994-01-05 00:05:00";

struct LogCase {
  const char* log_type;  // configuration line 3
  std::string log;
};

const LogCase kLogCases[] = {
    {"PC", xferview_data::kWorkedLogPC}, {"T", xferview_data::kWorkedLogT},       {"R", xferview_data::kWorkedLogR},
    {"P", xferview_data::kWorkedLogP},   {"G NORTH", xferview_data::kWorkedLogG}, {"I", xferview_data::kWorkedLogI},
};

struct NewsFiles {
  int exit_status;
  std::string ascii;
  std::string ansi;
  std::string console;
};

// A run in a board of its own, with screen number 0, so that the weekday
// chooses the style.
NewsFiles RunOn(const LogCase& log_case, const char* clock, const std::vector<std::string>& switches) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration(log_case.log_type, "0", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", log_case.log);
  std::vector<std::string> arguments = switches;
  arguments.push_back("/NI");
  arguments.push_back("BOARD.CFG");
  RunOptions options;
  options.clock = clock;
  const ProgramRun run = board.RunXferview(arguments, options);
  return {run.exit_status, board.Read("NEWS.ASC"), board.Read("NEWS.ANS"), run.console};
}

TEST(ChosenDay, RebuildsTheBulletinOfAnEarlierDayByteForByte) {
  for (const LogCase& log_case : kLogCases) {
    SCOPED_TRACE(log_case.log_type);
    const NewsFiles on_the_day = RunOn(log_case, kLogDay, {});
    ASSERT_EQ(on_the_day.exit_status, 0);
    ASSERT_FALSE(on_the_day.ascii.empty());
    ASSERT_FALSE(on_the_day.ansi.empty());
    for (const char* chosen : {"/D1994-01-03", "/d1994-01-03", "/D-2", "/d-2"}) {
      SCOPED_TRACE(chosen);
      const NewsFiles later = RunOn(log_case, kTwoDaysLater, {chosen});
      EXPECT_EQ(later.exit_status, 0);
      EXPECT_EQ(later.ascii, on_the_day.ascii);
      EXPECT_EQ(later.ansi, on_the_day.ansi);
    }
    // Without /D the later day finds no transfer and writes no bulletin.
    const NewsFiles without = RunOn(log_case, kTwoDaysLater, {});
    EXPECT_EQ(without.exit_status, 0);
    EXPECT_EQ(without.ascii, "");
    EXPECT_NE(without.console.find("Today's date not found in MAIL.LOG."), std::string::npos);
  }
}

// Wednesday's style, the Memo, for a chosen Wednesday seen from a Monday.
TEST(ChosenDay, ItsWeekdayChoosesTheStyle) {
  const LogCase wednesday{"PC", xferview_data::WorkedLogPCOf("01-05-94")};
  const NewsFiles chosen = RunOn(wednesday, kLogDay, {"/D1994-01-05"});
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "4", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", wednesday.log);
  RunOptions options;
  options.clock = kTwoDaysLater;
  ASSERT_EQ(board.RunXferview({"/NI", "BOARD.CFG"}, options).exit_status, 0);
  EXPECT_EQ(chosen.exit_status, 0);
  EXPECT_EQ(chosen.ascii, board.Read("NEWS.ASC"));
  EXPECT_EQ(chosen.ansi, board.Read("NEWS.ANS"));
}

// A day that is no day of 1980 to 2099 is refused before the configuration
// or the log is opened: a message naming the switch, the entry in
// XFERVIEW.ERR, exit status 1, and no other file touched.
TEST(ChosenDay, DaysThatAreNoDaysAreRefusedBeforeAnythingIsRead) {
  const char* const refused[] = {"/D1994-02-30", "/Dabc", "/D", "/d2100-01-01", "/D1979-12-31", "/D-5118", "/D-1x"};
  for (const char* argument : refused) {
    SCOPED_TRACE(argument);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    RunOptions options;
    const std::string trace = board.PathOf("strace.out");
    options.wrapper = {"strace", "-o", trace, "-y", "-qq", "-e", "signal=none", "-e", "trace=open,openat,creat"};
    const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG", argument, "/NS"}, options);
    const std::string message = std::string("\n  XFERVIEW cannot take ") + argument +
                                " as today's date."
                                "\n  Give /DYYYY-MM-DD, a day of 1980 to 2099, or /D-N for N days ago.";
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.console, std::string(kBanner) + message + "\n\n");
    EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("", message));
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"BOARD.CFG", "MAIL.LOG", "XFERVIEW.ERR", "strace.out"}));
    // The files that the run opened, one call a line.
    const std::string opened = board.Read("strace.out");
    EXPECT_EQ(opened.find("BOARD.CFG"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("MAIL.LOG"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("NEWS."), std::string::npos) << opened;
    const std::size_t error_log = opened.find("XFERVIEW.ERR\", O_");
    EXPECT_NE(error_log, std::string::npos) << opened;
    EXPECT_EQ(opened.find("XFERVIEW.ERR\", O_", error_log + 1), std::string::npos) << opened;
  }
}

// After a numeric switch the sysop is at the console: nothing is logged.
TEST(ChosenDay, RefusedInDisplayModeIsNotLogged) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  const ProgramRun run = board.RunXferview({"/3", "/D1994-02-30", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find("XFERVIEW cannot take /D1994-02-30 as today's date."), std::string::npos);
  EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
}

}  // namespace
}  // namespace xferview_e2e
