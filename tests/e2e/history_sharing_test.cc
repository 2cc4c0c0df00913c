// Whole runs that meet a history file shared or spoiled: boards of two
// program directories writing one file at once, a lock held too long,
// another program's CSV, a quote a hand edit left open, a line without
// end. The expected rows are counted here from the logs that the test
// writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace xferview_e2e {
namespace {

constexpr char kHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";
constexpr char kFirstLine[] = "\n  XFERVIEW unable to update the history file ";

// A type PC log of today: 30 messages imported and 12 exported at 14:05.
constexpr char kTodaysLog[] =
    "01-03-94  14:05 Export to hub\r\n"
    "  Messages Exported ...... 12\r\n"
    "  EXPORT Facility Done\r\n"
    "01-03-94  14:05 Import from hub\r\n"
    "  Messages Imported ...... 30\r\n"
    "  IMPORT Facility Done\r\n";

std::string TodaysRow(const std::string& network, int runs) {
  return "1994-01-03," + network + ",PC,30,12,14:05," + std::to_string(runs) + "\r\n";
}

// A board of its own program directory, whose runs record `network`.
struct Board {
  explicit Board(const std::string& network) {
    folder.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG", "Harbour Lights BBS", network));
    folder.Write("MAIL.LOG", kTodaysLog);
  }
  BoardFolder folder;
};

// Holds the lock of a lock file as another run would, by flock.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

class SharedHistory : public ::testing::Test {
 protected:
  std::string HistoryPath() const { return shared_.PathOf("HISTORY.CSV"); }
  ProgramRun Run(const Board& board, const std::vector<std::string>& more = {}, const RunOptions& options = {}) const {
    std::vector<std::string> arguments = {"/NI", "--history", HistoryPath()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back("BOARD.CFG");
    return board.folder.RunXferview(arguments, options);
  }

  BoardFolder shared_;  // the folder of the history, which neither board is
  Board north_{"NorthNet"};
  Board south_{"SouthNet"};
};

// Each round starts both boards at once; every run of every round counts.
TEST_F(SharedHistory, RunsOfTwoProgramDirectoriesAtOnceLoseNoRow) {
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    auto north = north_.folder.StartXferview({"/NI", "/NS", "--history", HistoryPath(), "BOARD.CFG"});
    auto south = south_.folder.StartXferview({"/NI", "/NS", "--history", HistoryPath(), "BOARD.CFG"});
    const ProgramRun north_run = north->Finish();
    const ProgramRun south_run = south->Finish();
    ASSERT_EQ(north_run.exit_status, 0) << north_run.console;
    ASSERT_EQ(south_run.exit_status, 0) << south_run.console;
  }
  EXPECT_EQ(shared_.Read("HISTORY.CSV"), kHeader + TodaysRow("NorthNet", kRounds) + TodaysRow("SouthNet", kRounds));
}

// A lock that another run holds past the time allowed is error 21, which
// names it; nothing of the history is lost. The run's clock goes twenty
// times as fast, so that its 30 seconds pass in one and a half.
TEST_F(SharedHistory, LockHeldPastItsTimeIsError21AndNamed) {
  const std::string before = kHeader + TodaysRow("NorthNet", 4);
  shared_.Write("HISTORY.CSV", before);
  const HeldLock other(HistoryPath() + ".lock");
  RunOptions fast;
  fast.clock.clear();
  fast.environment = {std::string("LD_PRELOAD=") + XFERVIEW_LIBFAKETIME, "FAKETIME=@1994-01-03 14:30:00 x20",
                      "FAKETIME_DONT_RESET=1"};
  const ProgramRun run = Run(north_, {}, fast);
  EXPECT_EQ(run.exit_status, 1);
  const std::string waiting =
      "===> Waiting for another XFERVIEW run to update the history (lock file " + HistoryPath() + ".lock)\n";
  const std::string piece = kFirstLine + HistoryPath() +
                            "\n  Its lock file HISTORY.CSV.lock was not had: another run held it for 30 seconds.";
  EXPECT_NE(run.console.find(waiting + piece + "\n\n"), std::string::npos) << run.console;
  EXPECT_NE(north_.folder.Read("XFERVIEW.ERR").find(DosLineEnds(piece)), std::string::npos);
  EXPECT_EQ(shared_.Read("HISTORY.CSV"), before);
  EXPECT_FALSE(north_.folder.Exists("NEWS.ASC"));
}

// A file whose first line is not the history's header is not this
// history's: it is never written, whatever its rows.
TEST_F(SharedHistory, FileOfAnotherKindIsNeverWritten) {
  const std::pair<const char*, std::string> cases[] = {
      {"another program's CSV", "date,calls,bytes_in,bytes_out\r\n2024-01-01,3,100,200\r\n"},
      {"rows without the header", TodaysRow("NorthNet", 1)},
      {"the header after a row", TodaysRow("SouthNet", 1) + kHeader},
  };
  for (const auto& [comment, bytes] : cases) {
    SCOPED_TRACE(comment);
    shared_.Write("HISTORY.CSV", bytes);
    std::remove(north_.folder.PathOf("XFERVIEW.ERR").c_str());
    const ProgramRun run = Run(north_);
    EXPECT_EQ(run.exit_status, 1);
    const std::string piece = kFirstLine + HistoryPath() +
                              "\n  Its first line is not the header "
                              "day,network,log_type,imported,exported,last_transfer,runs.";
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_NE(north_.folder.Read("XFERVIEW.ERR").find(DosLineEnds(piece)), std::string::npos);
    EXPECT_EQ(shared_.Read("HISTORY.CSV"), bytes);
  }
  // An empty file is a history that holds no day yet.
  shared_.Write("HISTORY.CSV", "");
  EXPECT_EQ(Run(north_).exit_status, 0);
  EXPECT_EQ(shared_.Read("HISTORY.CSV"), kHeader + TodaysRow("NorthNet", 1));
}

// A quote left open ends at its line's end: that line is kept and named
// alone, the rows after it are read, and today's row is counted again
// rather than written twice.
TEST_F(SharedHistory, QuoteLeftOpenSpoilsItsOwnLineAlone) {
  const std::string spoiled = "1994-01-02,\"NorthNet,PC,3,4,05:00,1";
  shared_.Write("HISTORY.CSV", kHeader + std::string("1994-01-01,NorthNet,PC,1,2,03:00,1\r\n") + spoiled + "\r\n" +
                                   "1994-01-02,SouthNet,PC,5,6,07:00,1\r\n" + TodaysRow("NorthNet", 1));
  for (int run_number = 2; run_number <= 3; ++run_number) {
    SCOPED_TRACE(run_number);
    const ProgramRun run = Run(north_);
    EXPECT_EQ(run.exit_status, 0) << run.console;
    EXPECT_NE(
        run.console.find("===> History file " + HistoryPath() + ": line 3 cannot be read; it is kept as it stands.\n"),
        std::string::npos)
        << run.console;
    EXPECT_EQ(shared_.Read("HISTORY.CSV"), kHeader + std::string("1994-01-01,NorthNet,PC,1,2,03:00,1\r\n") + spoiled +
                                               "\r\n" + "1994-01-02,SouthNet,PC,5,6,07:00,1\r\n" +
                                               TodaysRow("NorthNet", run_number));
  }
  // The statistics read past the spoiled line too.
  const ProgramRun stats = north_.folder.RunXferview({"--stats", HistoryPath()});
  EXPECT_EQ(stats.exit_status, 0);
  EXPECT_NE(stats.console.find("SouthNet"), std::string::npos) << stats.console;
}

// Peak memory of a run, in KiB, as GNU time measures it into RSS.TXT.
RunOptions Measured() {
  RunOptions options;
  options.wrapper = {"time", "-f", "%M", "-o", "RSS.TXT", "--"};
  return options;
}

// The last line of RSS.TXT; GNU time tells a failed command's status above it.
long MeasuredKib(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return std::atol(text.substr(text.find_last_of('\n') + 1).c_str());
}

// A line longer than any row is read no further: the file is no history,
// error 21 names the line, the file stays, and the run's memory stays small
// however long the line or endless the device.
TEST_F(SharedHistory, LineLongerThanAnyRowIsReadNoFurther) {
  constexpr long kMostKib = 8 * 1024;
  const std::string hundred_mib(100 << 20, 'x');
  struct Case {
    const char* comment;
    std::string path;  // "" for the shared history, with `bytes`
    std::string bytes;
    int line;
  };
  const Case cases[] = {
      {"100 MiB without a line end", "", kHeader + std::string("1994-01-01,NorthNet,PC,1,2,03:00,1\r\n") + hundred_mib,
       3},
      {"a line of 1025 bytes", "", kHeader + std::string(1025, ',') + "\r\n", 2},
      {"a device of endless bytes", "/dev/zero", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const std::string path = c.path.empty() ? HistoryPath() : c.path;
    if (c.path.empty()) shared_.Write("HISTORY.CSV", c.bytes);
    const ProgramRun run =
        north_.folder.RunXferview({"/NI", "--history", path, "BOARD.CFG"}, kSanitized ? RunOptions{} : Measured());
    EXPECT_EQ(run.exit_status, 1);
    const std::string piece =
        kFirstLine + path + "\n  Line " + std::to_string(c.line) + " is longer than any row (1024 bytes).";
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console.substr(0, 2000);
    if (c.path.empty()) {
      EXPECT_TRUE(shared_.Read("HISTORY.CSV") == c.bytes);
    }
    if (!kSanitized) {
      const long kib = MeasuredKib(north_.folder.Read("RSS.TXT"));
      EXPECT_GT(kib, 0) << north_.folder.Read("RSS.TXT");
      EXPECT_LT(kib, kMostKib);
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
