// Whole runs after a run that SIGKILL ended while it put its news files in
// place (strace delivers it at one of the renames): the next run makes the
// pair whole before anything else, and the clean-up of what killed runs
// left never takes the only copy of an old news file, nor a file of a few
// hours ago.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kOldAscii[] = "yesterday's bulletin\r\n";
constexpr char kOldAnsi[] = "\x1b[0myesterday's colours\r\n";
constexpr char kRecord[] = "NEWS.ASC.xferview-commit";

class InterruptedCommit : public ::testing::Test {
 protected:
  InterruptedCommit() {
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.MakeFolder("bin");
    board_.WriteProgram("bin/UTIHIGH.EXE", "printf '812\\r\\n' > \"$2\"\n");
    board_.WriteProgram("bin/UTIIMPRT.EXE", "true\n");
    OldPair();
  }

  void OldPair() const {
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
  }

  // Today's bulletin as a run into plain files writes it.
  static std::pair<std::string, std::string> TodaysBulletin() {
    BoardFolder plain;
    plain.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    plain.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    EXPECT_EQ(plain.RunXferview({"/NI", "BOARD.CFG"}).exit_status, 0);
    return {plain.Read("NEWS.ASC"), plain.Read("NEWS.ANS")};
  }

  // A run that SIGKILL ends at the `rename`th rename of a news file (the
  // ASCII file's is the first, the ANSI file's the second).
  ProgramRun KilledAtRename(int rename) const {
    RunOptions options;
    options.wrapper = {"strace",    "-o",
                       "/dev/null", "-qq",
                       "-e",        "signal=none",
                       "-e",        "trace=renameat2",
                       "-e",        "inject=renameat2:signal=SIGKILL:when=" + std::to_string(rename)};
    return board_.RunXferview({"/NI", "BOARD.CFG"}, options);
  }

  // The run after it: as root, with the clock a day and an hour ahead (the
  // files' own times as they are), so that whatever the clean-up may take
  // is old enough for it.
  ProgramRun NextRun(const std::vector<std::string>& arguments, const std::string& clock = "") const {
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    if (!clock.empty()) {
      options.clock = clock;
      options.environment = {"NO_FAKE_STAT=1"};
    }
    return board_.RunXferview(arguments, options);
  }

  // What a run left beside the news files: temporary files and the record.
  std::vector<std::string> LeftBeside() const {
    std::vector<std::string> left;
    for (const std::string& name : board_.Names()) {
      if (name.rfind("NEWS.A", 0) == 0 && name.size() > 8) left.push_back(name);
    }
    return left;
  }

  // A run that writes no news files puts the old pair back, and leaves
  // nothing beside it.
  void ExpectOldPairAfterNextRun() const {
    const ProgramRun next = NextRun({"/NI", "/NS", "BOARD.CFG"});
    EXPECT_EQ(next.exit_status, 0) << next.console;
    EXPECT_EQ(board_.Read("NEWS.ASC"), kOldAscii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), kOldAnsi);
    EXPECT_EQ(LeftBeside(), std::vector<std::string>{});
  }

  BoardFolder board_;
};

TEST_F(InterruptedCommit, NextRunCompletesAPairKilledBetweenItsRenames) {
  const auto [ascii, ansi] = TodaysBulletin();
  struct Case {
    const char* comment;
    std::vector<std::string> arguments;
    int exit_status;
  };
  const Case cases[] = {
      {"a run that writes no news files", {"/NI", "/NS", "BOARD.CFG"}, 0},
      // Before anything else: before the log that it cannot read.
      {"a run that fails at its log", {"/NI", "BOARD.CFG"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    OldPair();
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    const ProgramRun killed = KilledAtRename(2);
    ASSERT_EQ(killed.exit_status, -1) << killed.console;
    // What callers would see: a new ASCII file beside the old ANSI one.
    ASSERT_EQ(board_.Read("NEWS.ASC"), ascii);
    ASSERT_EQ(board_.Read("NEWS.ANS"), kOldAnsi);
    ASSERT_TRUE(board_.Exists(kRecord));
    if (c.exit_status != 0) std::remove(board_.PathOf("MAIL.LOG").c_str());
    const ProgramRun next = NextRun(c.arguments);
    EXPECT_EQ(next.exit_status, c.exit_status) << next.console;
    EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), ansi);
    EXPECT_EQ(LeftBeside(), std::vector<std::string>{});
  }
}

// Killed before its first rename, a commit has put nothing in place: the
// next run drops its new files, and the old pair stays.
TEST_F(InterruptedCommit, NextRunUndoesACommitKilledBeforeItsFirstRename) {
  const ProgramRun killed = KilledAtRename(1);
  ASSERT_EQ(killed.exit_status, -1) << killed.console;
  ASSERT_TRUE(board_.Exists(kRecord));
  ASSERT_EQ(LeftBeside().size(), 3u);  // the record and both new files
  ExpectOldPairAfterNextRun();
}

// While another run holds the record (it is committing the pair now), the
// old ASCII file under its temporary name is the only copy of it: the
// clean-up leaves it, however old. It does take the new ANSI file of a day
// ago, so that the commit can no longer be completed: the next run puts
// the old pair back.
TEST_F(InterruptedCommit, CleanUpLeavesTheOldFileOfACommitGoingOn) {
  const ProgramRun killed = KilledAtRename(2);
  ASSERT_EQ(killed.exit_status, -1) << killed.console;
  std::vector<std::string> left = LeftBeside();
  ASSERT_EQ(left.size(), 3u);  // the new ANSI file, the old ASCII file, the record
  const int record = open(board_.PathOf(kRecord).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(record, 0);
  ASSERT_EQ(flock(record, LOCK_EX | LOCK_NB), 0);
  const ProgramRun cleaning = NextRun({"/F12", "/NS", "/D1994-01-03", "BOARD.CFG"}, "+90000");
  EXPECT_EQ(cleaning.exit_status, 0) << cleaning.console;
  left.erase(left.begin());
  EXPECT_EQ(LeftBeside(), left);
  close(record);
  ExpectOldPairAfterNextRun();
}

// What a killed run left goes only when it has lain there more than a day:
// not a few hours later, nor an hour short of a day.
TEST_F(InterruptedCommit, CleanUpTakesOnlyFilesOfMoreThanADayAgo) {
  struct Case {
    const char* clock;  // ahead of the files' own times
    bool removed;
  };
  const Case cases[] = {{"+10800", false}, {"+82800", false}, {"+90000", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const std::vector<std::string> left = {"NEWS.ANS.Hh3456", "NEWS.ASC.Gg3456"};
    for (const std::string& name : left) board_.Write(name, "killed run\r\n");
    const ProgramRun run = NextRun({"/F12", "/NS", "/D1994-01-03", "BOARD.CFG"}, c.clock);
    EXPECT_EQ(run.exit_status, 0) << run.console;
    EXPECT_EQ(LeftBeside(), c.removed ? std::vector<std::string>{} : left);
  }
}

}  // namespace
}  // namespace xferview_e2e
