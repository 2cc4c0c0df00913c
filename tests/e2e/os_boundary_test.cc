// Whole runs at the program's border with the operating system, as a
// board's batch job meets it: a full file system, news files behind
// symbolic links or with an owner of their own, links planted in the
// program directory, two runs at once, a UTI program that never ends, and
// signals.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kOldAscii[] = "yesterday's bulletin\r\n";
constexpr char kAddressLines[] = "SYSOP\r\nXFERVIEW\r\nRELAY REPORT\r\n";
constexpr char kWriteHigh812[] = "printf '812\\r\\n' > \"$2\"\n";
constexpr char kStandIns[] = XFERVIEW_BINARY_DIR "/uti";

// The entry of a failure after the worked log was read.
std::string ErrorEntry(const std::string& piece) { return ErrorLogEntry("14:20 on 01-03-94", piece); }

bool WaitForFile(const BoardFolder& board, const std::string& name, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!board.Exists(name)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Whether the process is gone (or only a zombie waiting for init).
bool ProcessGone(pid_t pid) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close = content.rfind(')');
    if (content.empty() || (close != std::string::npos && content.compare(close + 2, 1, "Z") == 0)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

pid_t PidIn(const BoardFolder& board, const std::string& name) { return std::atoi(board.Read(name).c_str()); }

class BoundaryRun : public ::testing::Test {
 protected:
  BoundaryRun() {
    unsetenv("UTI_MESSAGE_BASE");
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.MakeFolder("bin");
    board_.WriteProgram("bin/UTIHIGH.EXE", kWriteHigh812);
    board_.WriteProgram("bin/UTIIMPRT.EXE", "touch IMPORT.RAN\n");
  }

  RunOptions Options() const {
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    return options;
  }
  ProgramRun Run(const std::vector<std::string>& arguments = {"/F12", "BOARD.CFG"}) const {
    return board_.RunXferview(arguments, Options());
  }
  // Today's bulletin as a run into plain files writes it.
  std::pair<std::string, std::string> TodaysBulletin() const {
    BoardFolder plain;
    plain.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    plain.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    EXPECT_EQ(plain.RunXferview({"/NI", "BOARD.CFG"}).exit_status, 0);
    return {plain.Read("NEWS.ASC"), plain.Read("NEWS.ANS")};
  }

  BoardFolder board_;
};

// A tmpfs of a few pages in the board folder, unmounted at the end.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& path) : path_(path) {
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST_F(BoundaryRun, FullFileSystemKeepsTheOldBulletin) {
  board_.MakeFolder("full");
  const SmallFileSystem full(board_.PathOf("full"));
  if (!full.mounted()) GTEST_SKIP() << "this machine lets no test mount a small file system";
  board_.Write("full/NEWS.ASC", kOldAscii);
  board_.Write("full/filler", std::string(256 * 1024, 'x'));  // cut short where the space ends
  board_.Write("BOARD.CFG",
               "r\r\nr\r\nPC\r\n1\r\nA\r\nBBS\r\nNet\r\nMAIL.LOG\r\nfull/NEWS.ASC\r\nfull/NEWS.ANS\r\n");
  const ProgramRun run = Run({"/NI", "BOARD.CFG"});
  const std::string piece = "\n *************** Unable to open ASCII news file: full/NEWS.ASC! *************\n";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
  EXPECT_EQ(board_.Read("full/NEWS.ASC"), kOldAscii);
  EXPECT_EQ(board_.Names("full"), (std::vector<std::string>{"NEWS.ASC", "filler"}));
}

TEST_F(BoundaryRun, LinkedNewsFilesHaveTheirTargetsReplaced) {
  board_.MakeFolder("display");
  board_.Write("display/news.asc", kOldAscii);
  ASSERT_EQ(symlink("display/news.asc", board_.PathOf("NEWS.ASC").c_str()), 0);
  ASSERT_EQ(symlink("display/news.ans", board_.PathOf("NEWS.ANS").c_str()), 0);  // nothing there yet
  const auto [ascii, ansi] = TodaysBulletin();
  const ProgramRun run = Run({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0) << run.console;
  char target[64] = {};
  ASSERT_GT(readlink(board_.PathOf("NEWS.ASC").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "display/news.asc");
  EXPECT_EQ(board_.Read("display/news.asc"), ascii);
  EXPECT_EQ(board_.Read("display/news.ans"), ansi);
  EXPECT_EQ(board_.Names("display"), (std::vector<std::string>{"news.ans", "news.asc"}));
}

TEST_F(BoundaryRun, NewNewsFileKeepsTheOldOnesModeAndOwner) {
  board_.Write("NEWS.ASC", kOldAscii);
  chmod(board_.PathOf("NEWS.ASC").c_str(), 0640);
  // The board's own user, where this run may give files away (as root).
  const bool may_chown = chown(board_.PathOf("NEWS.ASC").c_str(), 4321, 4322) == 0;
  const ProgramRun run = Run({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0) << run.console;
  struct stat info {};
  ASSERT_EQ(stat(board_.PathOf("NEWS.ASC").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (may_chown) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }
  EXPECT_NE(board_.Read("NEWS.ASC"), kOldAscii);
}

// The mode of each news file: the old file's where there is one, whatever
// the umask; for a new file the one the umask gives, as any program's new
// file gets it (never the private mode of a temporary file).
TEST_F(BoundaryRun, NewsFilesTakeTheOldFilesModeOrTheUmasks) {
  struct Case {
    mode_t old_mode;  // 0: no old file
    mode_t umask_value;
    unsigned expected;
  };
  for (const Case& c : {Case{0, 022, 0644}, Case{0, 027, 0640}, Case{0, 002, 0664}, Case{0604, 077, 0604},
                        Case{0660, 022, 0660}}) {
    for (const char* name : {"NEWS.ASC", "NEWS.ANS"}) {
      std::remove(board_.PathOf(name).c_str());
      if (c.old_mode != 0) {
        board_.Write(name, kOldAscii);
        chmod(board_.PathOf(name).c_str(), c.old_mode);
      }
    }
    const mode_t test_umask = umask(c.umask_value);  // the run inherits it
    const ProgramRun run = Run({"/NI", "BOARD.CFG"});
    umask(test_umask);
    EXPECT_EQ(run.exit_status, 0) << run.console;
    for (const char* name : {"NEWS.ASC", "NEWS.ANS"}) {
      struct stat info {};
      ASSERT_EQ(stat(board_.PathOf(name).c_str(), &info), 0) << name;
      EXPECT_EQ(info.st_mode & 07777, c.expected)
          << std::oct << name << " has mode " << (info.st_mode & 07777) << "; old mode " << c.old_mode << ", umask "
          << c.umask_value;
    }
  }
}

TEST_F(BoundaryRun, PlantedLinksInTheProgramDirectoryAreNeverFollowed) {
  board_.Write("victim", "precious\n");
  ASSERT_EQ(symlink("victim", board_.PathOf("MSG.TXT").c_str()), 0);
  ProgramRun run = Run();
  const std::string message_piece = "\n  XFERVIEW unable to open " + board_.path() + "/\\MSG.TXT";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(message_piece));
  EXPECT_EQ(board_.Read("victim"), "precious\n");
  std::remove(board_.PathOf("MSG.TXT").c_str());
  std::remove(board_.PathOf("XFERVIEW.ERR").c_str());

  // A link left as UTIHIGH.NUM is deleted, not followed; one that the
  // program leaves there is refused.
  board_.Write("number", "99999\r\n");
  ASSERT_EQ(symlink("number", board_.PathOf("UTIHIGH.NUM").c_str()), 0);
  board_.WriteProgram("bin/UTIHIGH.EXE", "[ -e \"$2\" ] && exit 9\nln -s number \"$2\"\n");
  run = Run();
  const std::string number_piece = "\n  XFERVIEW unable to open " + board_.path() + "/\\UTIHIGH.NUM";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(number_piece));
  EXPECT_EQ(board_.Read("number"), "99999\r\n");
  EXPECT_FALSE(board_.Exists("IMPORT.RAN"));
}

TEST_F(BoundaryRun, HighNumberOfAnEarlierRunIsNeverUsed) {
  board_.Write("UTIHIGH.NUM", "500\r\n");
  board_.WriteProgram("bin/UTIHIGH.EXE", "exit 0\n");  // writes nothing
  const ProgramRun run = Run();
  const std::string piece = "\n  XFERVIEW unable to open " + board_.path() + "/\\UTIHIGH.NUM";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
  EXPECT_FALSE(board_.Exists("UTIHIGH.NUM"));
  EXPECT_FALSE(board_.Exists("IMPORT.RAN"));
}

TEST_F(BoundaryRun, ConsoleThatCannotBeWrittenFailsTheRun) {
  RunOptions options = Options();
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
  const ProgramRun run = board_.RunXferview({"/NI", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(board_.Exists("NEWS.ASC"));  // the rest of the run went on
}

// Another run holds the lock of the program directory.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(BoundaryRun, RunsOfOneProgramDirectoryTakeTurns) {
  const std::string waiting =
      "===> Waiting for another XFERVIEW run to end (lock file " + board_.PathOf("XFERVIEW.LCK") + ")\n";
  HeldLock other(board_.PathOf("XFERVIEW.LCK"));
  // Display mode and /NI post nothing and take no turn.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"/1", "BOARD.CFG"}, std::vector<std::string>{"/NI", "BOARD.CFG"}}) {
    const ProgramRun run = board_.RunXferview(arguments, Options());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.console.find("Waiting"), std::string::npos);
  }
  auto started = board_.StartXferview({"/F12", "BOARD.CFG"}, Options());
  ASSERT_TRUE(started->WaitForOutput(waiting, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(board_.Exists("MSG.TXT"));  // nothing of the report before its turn
  other.Release();
  const ProgramRun run = started->Finish();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console.find(waiting), run.console.rfind(waiting));  // told once
  EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
}

TEST_F(BoundaryRun, TwoNetworksAtOnceEachPostTheirOwnReport) {
  // The stand-ins, slowed down so that the two runs overlap.
  board_.WriteProgram("bin/UTIHIGH.EXE", std::string("sleep 0.3\nexec ") + kStandIns + "/UTIHIGH.EXE \"$@\"\n");
  board_.WriteProgram("bin/UTIIMPRT.EXE", std::string("sleep 0.3\nexec ") + kStandIns + "/UTIIMPRT.EXE \"$@\"\n");
  board_.Write("NORTH.CFG", Configuration("PC", "1", "A", "MAIL.LOG", "Harbour Lights BBS", "NorthNet"));
  board_.Write("SOUTH.CFG", Configuration("PC", "1", "A", "MAIL.LOG", "Harbour Lights BBS", "SouthNet"));
  auto north = board_.StartXferview({"/F12", "/NS", "NORTH.CFG"}, Options());
  auto south = board_.StartXferview({"/F12", "/NS", "SOUTH.CFG"}, Options());
  EXPECT_EQ(north->Finish().exit_status, 0);
  EXPECT_EQ(south->Finish().exit_status, 0);
  const std::string first = board_.Read("MSGBASE/12/1.MSG");
  const std::string second = board_.Read("MSGBASE/12/2.MSG");
  const bool north_first = first.find("NorthNet") != std::string::npos;
  EXPECT_NE(first.find(north_first ? "NorthNet" : "SouthNet"), std::string::npos);
  EXPECT_EQ(first.find(north_first ? "SouthNet" : "NorthNet"), std::string::npos) << first;
  EXPECT_NE(second.find(north_first ? "SouthNet" : "NorthNet"), std::string::npos) << second;
  EXPECT_EQ(second.find(north_first ? "NorthNet" : "SouthNet"), std::string::npos) << second;
  EXPECT_EQ(first.substr(0, 9), "SYSOP\r\nXF");
  EXPECT_NE(second.find("\r\n2\r\n0\r\n"), std::string::npos) << second;  // numbered after the first
}

TEST_F(BoundaryRun, ProgramPastItsTimeIsEnded) {
  struct Case {
    const char* comment;
    const char* script;
  };
  const Case cases[] = {
      {"a program that hangs", "sleep 30 &\necho $! > SLEEP.PID\nwait\n"},
      // SIGTERM is ignored by the script and the sleep it starts: SIGKILL
      // follows after the grace time.
      {"a program that will not end", "trap '' TERM\nsleep 30 &\necho $! > SLEEP.PID\nwait\nwait\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    board_.WriteProgram("bin/UTIHIGH.EXE", c.script);
    RunOptions options = Options();
    options.environment = {"XFERVIEW_CHILD_TIMEOUT=1"};
    const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
    const std::string piece = "\n  An unknown UTIHIGH error #512 has occurred. ";
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
    EXPECT_EQ(board_.Read("MSG.TXT"), kAddressLines);
    EXPECT_TRUE(ProcessGone(PidIn(board_, "SLEEP.PID")));
  }
}

TEST_F(BoundaryRun, SignalEndsTheRunInOrder) {
  struct Case {
    const char* comment;
    int signal_number;
    bool lock_held;  // the run waits for its turn; else for UTIHIGH.EXE
  };
  const Case cases[] = {
      {"SIGTERM while UTIHIGH.EXE runs", SIGTERM, false},
      {"SIGINT while UTIHIGH.EXE runs", SIGINT, false},
      {"SIGHUP while the run waits for its turn", SIGHUP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    for (const char* name : {"XFERVIEW.ERR", "MSG.TXT", "STARTED"}) std::remove(board_.PathOf(name).c_str());
    board_.WriteProgram("bin/UTIHIGH.EXE", "sleep 30 &\necho $! > SLEEP.PID\ntouch STARTED\nwait\n");
    HeldLock other(board_.PathOf(c.lock_held ? "XFERVIEW.LCK" : "OTHER.LCK"));
    auto started = board_.StartXferview({"/F12", "BOARD.CFG"}, Options());
    if (c.lock_held) {
      ASSERT_TRUE(started->WaitForOutput("===> Waiting", 10));
    } else {
      ASSERT_TRUE(WaitForFile(board_, "STARTED", 10));
    }
    started->Signal(c.signal_number);
    const ProgramRun run = started->Finish();
    const char* name = c.signal_number == SIGTERM ? "SIGTERM" : c.signal_number == SIGINT ? "SIGINT" : "SIGHUP";
    const std::string piece =
        "\n  XFERVIEW was interrupted by signal " + std::to_string(c.signal_number) + " (" + name + ").";
    EXPECT_EQ(run.exit_status, 128 + c.signal_number);
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
    if (!c.lock_held) {
      EXPECT_EQ(board_.Read("MSG.TXT"), kAddressLines);  // left for the sysop
      EXPECT_TRUE(ProcessGone(PidIn(board_, "SLEEP.PID")));
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
