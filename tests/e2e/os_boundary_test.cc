// Whole runs at the program's border with the operating system, as a
// board's batch job meets it: a full file system, news files behind
// symbolic links or with an owner of their own, links planted in the
// program directory, two runs at once, a UTI program that never ends, and
// signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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
  board_.Write("BOARD.CFG", "r\r\nr\r\nPC\r\n1\r\nA\r\nBBS\r\nNet\r\nMAIL.LOG\r\nfull/NEWS.ASC\r\nfull/NEWS.ANS\r\n");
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
  // Set-group-ID and sticky bits of an old file stay too (the owner's own
  // group, which any user may set).
  for (const Case& c :
       {Case{0, 022, 0644}, Case{0, 027, 0640}, Case{0, 002, 0664}, Case{0604, 077, 0604}, Case{0660, 022, 0660},
        Case{02664, 022, 02664}, Case{01644, 022, 01644}, Case{03640, 077, 03640}}) {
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
      EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << name << " has mode " << (info.st_mode & 07777)
                                                  << "; old mode " << c.old_mode << ", umask " << c.umask_value;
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

// The summary on a standard output that takes nothing is error 18; the
// console is on standard error by then, and the bulletin is in place.
TEST_F(BoundaryRun, SummaryThatStandardOutputCannotTakeIsError18) {
  RunOptions options = Options();
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
  const ProgramRun run = board_.RunXferview({"/NI", "--json", "-", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 1);
  const std::string piece = "\n *************** Unable to write JSON summary: -! *************\n";
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
  EXPECT_TRUE(board_.Exists("NEWS.ASC"));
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
      // The sleep keeps no standard output open, so that the run's end
      // never waits for it: what is left of the program must be gone then.
      {"a program that hangs", "sleep 30 >/dev/null 2>&1 &\necho $! > SLEEP.PID\nwait\n"},
      // SIGTERM is ignored by the script and the sleep it starts: SIGKILL
      // follows after the grace time.
      {"a program that will not end", "trap '' TERM\nsleep 30 >/dev/null 2>&1 &\necho $! > SLEEP.PID\nwait\nwait\n"},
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

// ---- Files that are not what they seem: devices, FIFOs, folders, links
// of other users, chains of links ----

constexpr char kAsciiError[] = "\n *************** Unable to open ASCII news file: NEWS.ASC! *************\n";
constexpr char kAnsiError[] = "\n *************** Unable to open ANSI news NEWS.ANS! *************\n";
constexpr char kOldAnsi[] = "\x1b[0myesterday's colours\r\n";

// Another user of the machine, by number: the tests need no name for it.
constexpr uid_t kOtherUser = 4321;
constexpr uid_t kBoardUser = 4322;

bool RunAsRoot() { return geteuid() == 0; }

// What lies at a path, the link itself when it is one.
mode_t KindAt(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The board's files beside the news files, whose temporary files must all
// be gone: NEWS.ASC.XXXXXX and the like.
std::vector<std::string> LeftBehind(const BoardFolder& board, const std::string& folder = "") {
  std::vector<std::string> left;
  for (const std::string& name : board.Names(folder)) {
    if ((name.rfind("NEWS.AS", 0) == 0 || name.rfind("news.", 0) == 0) && name.size() > 8) left.push_back(name);
  }
  return left;
}

// A private null device (major 1, minor 3) in the test's own folder; only
// root may make one.
bool MakeNullDevice(const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

TEST_F(BoundaryRun, NewsPathsThatAreNoRegularFileAreNeverReplaced) {
  struct Case {
    const char* comment;
    const char* name;  // the news file planted: NEWS.ASC or NEWS.ANS
    // Plants it; false where this machine cannot (no mknod without root).
    std::function<bool(const BoardFolder&, const std::string& path)> plant;
    mode_t kind;  // what is found at the path after the run
    bool reader;  // the test holds the FIFO open for reading
    int exit_status;
  };
  const auto fifo = [](const BoardFolder&, const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; };
  const auto null_device = [](const BoardFolder&, const std::string& path) { return MakeNullDevice(path); };
  const auto folder = [](const BoardFolder&, const std::string& path) { return mkdir(path.c_str(), 0755) == 0; };
  const auto socket_file = [](const BoardFolder&, const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
  };
  const Case cases[] = {
      {"a character device, as DOS boards wrote to NUL", "NEWS.ASC", null_device, S_IFCHR, false, 0},
      {"a link to a character device", "NEWS.ASC",
       [](const BoardFolder& board, const std::string& path) {
         return MakeNullDevice(board.PathOf("null")) && symlink("null", path.c_str()) == 0;
       },
       S_IFLNK, false, 0},
      {"a FIFO that a reader has open", "NEWS.ASC", fifo, S_IFIFO, true, 0},
      {"a FIFO that a reader has open, as the ANSI file", "NEWS.ANS", fifo, S_IFIFO, true, 0},
      {"a FIFO that no reader has open", "NEWS.ASC", fifo, S_IFIFO, false, 1},
      {"a FIFO that no reader has open, as the ANSI file", "NEWS.ANS", fifo, S_IFIFO, false, 1},
      {"a folder", "NEWS.ASC", folder, S_IFDIR, false, 1},
      {"a folder, as the ANSI file", "NEWS.ANS", folder, S_IFDIR, false, 1},
      {"a socket", "NEWS.ASC", socket_file, S_IFSOCK, false, 1},
  };
  const auto [today_ascii, today_ansi] = TodaysBulletin();
  std::string not_run;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    const bool ascii_planted = std::string(c.name) == "NEWS.ASC";
    board.Write(ascii_planted ? "NEWS.ANS" : "NEWS.ASC", ascii_planted ? kOldAnsi : kOldAscii);
    const std::string path = board.PathOf(c.name);
    if (!c.plant(board, path)) {
      not_run += std::string("\n  ") + c.comment + " (" + std::strerror(errno) + ")";
      continue;
    }
    const int reader = c.reader ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
    EXPECT_EQ(run.exit_status, c.exit_status) << run.console;
    EXPECT_EQ(KindAt(path), c.kind);
    if (c.kind == S_IFLNK) {
      EXPECT_EQ(KindAt(board.PathOf("null")), static_cast<mode_t>(S_IFCHR));
    }
    const std::string& today = ascii_planted ? today_ascii : today_ansi;
    if (reader >= 0) {
      std::string got(today.size() + 100, '\0');
      const ssize_t size = read(reader, got.data(), got.size());
      close(reader);
      EXPECT_EQ(got.substr(0, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), today);
    }
    const char* other = ascii_planted ? "NEWS.ANS" : "NEWS.ASC";
    if (c.exit_status == 0) {
      EXPECT_EQ(board.Read(other), ascii_planted ? today_ansi : today_ascii);
      EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
    } else {
      const std::string piece = ascii_planted ? kAsciiError : kAnsiError;
      EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
      EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorEntry(piece));
      EXPECT_EQ(board.Read(other), ascii_planted ? kOldAnsi : kOldAscii);
    }
    EXPECT_EQ(LeftBehind(board), std::vector<std::string>{});
  }
  if (!not_run.empty()) GTEST_SKIP() << "rows this machine cannot make:" << not_run;
}

// Whether the process has the file at `path` open, within `seconds`.
bool WaitForOpenFile(pid_t pid, const std::string& path, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
      if (std::filesystem::read_symlink(fd.path(), error) == path) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The log and the configuration may be FIFOs that another program fills;
// while the run waits for them a signal ends it as anywhere else.
TEST_F(BoundaryRun, SignalEndsTheWaitForAFifo) {
  struct Case {
    const char* comment;
    const char* name;
    int signal_number;
    const char* stamp;
  };
  const Case cases[] = {
      {"the log, SIGTERM", "MAIL.LOG", SIGTERM, ""},
      {"the log, SIGHUP", "MAIL.LOG", SIGHUP, ""},
      {"the configuration, SIGINT", "BOARD.CFG", SIGINT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    std::remove(board_.PathOf(c.name).c_str());
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    ASSERT_EQ(mkfifo(board_.PathOf(c.name).c_str(), 0644), 0);
    auto started = board_.StartXferview({"/F12", "BOARD.CFG"}, Options());
    ASSERT_TRUE(WaitForOpenFile(started->pid(), board_.PathOf(c.name), 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into the wait
    started->Signal(c.signal_number);
    ASSERT_TRUE(started->WaitForEnd(10)) << "the run outlasted the signal";
    const ProgramRun run = started->Finish();
    const char* name = c.signal_number == SIGTERM ? "SIGTERM" : c.signal_number == SIGINT ? "SIGINT" : "SIGHUP";
    const std::string piece =
        "\n  XFERVIEW was interrupted by signal " + std::to_string(c.signal_number) + " (" + name + ").";
    EXPECT_EQ(run.exit_status, 128 + c.signal_number);
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry(c.stamp, piece));
    std::remove(board_.PathOf(c.name).c_str());
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  }
}

TEST_F(BoundaryRun, LogFromAFifoIsReadAsItComes) {
  std::remove(board_.PathOf("MAIL.LOG").c_str());
  ASSERT_EQ(mkfifo(board_.PathOf("MAIL.LOG").c_str(), 0644), 0);
  const auto [ascii, ansi] = TodaysBulletin();
  std::thread writer([this] {
    std::ofstream log(board_.PathOf("MAIL.LOG"), std::ios::binary);  // waits for the run to open it
    const std::string bytes = xferview_data::kWorkedLogPC;
    for (std::size_t at = 0; at < bytes.size(); at += 100) {
      log << bytes.substr(at, 100) << std::flush;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const ProgramRun run = Run({"/NI", "BOARD.CFG"});
  writer.join();
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
  EXPECT_EQ(board_.Read("NEWS.ANS"), ansi);
}

// Runs whose standard error goes to ERR.TXT in the board folder.
RunOptions KeepingStandardError(RunOptions options) {
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" 2>ERR.TXT"};
  return options;
}

// Files of the program directory planted as FIFOs or links: never opened
// for what they are, and never waited for.
TEST_F(BoundaryRun, PlantedFilesOfTheProgramDirectoryMustBeRegularFiles) {
  struct Case {
    const char* comment;
    const char* name;
    bool fifo;  // else a link to "victim"
    std::vector<std::string> arguments;
    const char* high_script;
    std::string piece;  // the error's message
    std::string told;   // the line that tells the error log lost ("" for none)
    bool completes;     // the run goes on to its closing line
  };
  const std::string program_directory = board_.path() + "/";
  const std::string lost = "\n  The error log " + program_directory + "XFERVIEW.ERR was not written: ";
  const std::string config_piece = "\n *************** Unable to open config file: MISSING.CFG! *********\n";
  // The reader's own report of a log without today, which ends its line.
  const std::string nothing_today =
      "\n==>  Screen display aborted due to following possible causes:"
      "\n==>      Communication Error reported in OTHER.LOG."
      "\n==>      /NS switch used on command line."
      "\n==>      Today's date not found in OTHER.LOG.\n";
  const Case cases[] = {
      {"MSG.TXT is a FIFO",
       "MSG.TXT",
       true,
       {"/F12", "BOARD.CFG"},
       kWriteHigh812,
       "\n  XFERVIEW unable to open " + program_directory + "\\MSG.TXT",
       "",
       false},
      {"UTIHIGH.NUM is a FIFO made by UTIHIGH.EXE",
       "",
       true,
       {"/F12", "BOARD.CFG"},
       "mkfifo \"$2\"\n",
       "\n  XFERVIEW unable to open " + program_directory + "\\UTIHIGH.NUM",
       "",
       false},
      {"the lock file is a link",
       "XFERVIEW.LCK",
       false,
       {"/F12", "BOARD.CFG"},
       kWriteHigh812,
       "\n  XFERVIEW unable to lock " + program_directory + "XFERVIEW.LCK: it is a symbolic link",
       "",
       false},
      {"the error log is a FIFO",
       "XFERVIEW.ERR",
       true,
       {"/F12", "MISSING.CFG"},
       kWriteHigh812,
       config_piece,
       lost + "it is not a regular file.",
       false},
      {"the error log is a link",
       "XFERVIEW.ERR",
       false,
       {"/F12", "MISSING.CFG"},
       kWriteHigh812,
       config_piece,
       lost + "it is a symbolic link.",
       false},
      // The note of a log without today, which the error log alone was to
      // have, is told lost in a line of its own, and the run that would
      // succeed fails.
      {"the error log is a link, and the log has nothing of today",
       "XFERVIEW.ERR",
       false,
       {"/NI", "OTHER.CFG"},
       kWriteHigh812,
       nothing_today,
       lost.substr(1) + "it is a symbolic link.\n",
       true},
  };
  board_.Write("OTHER.CFG", Configuration("PC", "1", "A", "OTHER.LOG"));
  board_.Write("OTHER.LOG", xferview_data::WorkedLogPCOf("12-31-93"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    for (const char* name : {"MSG.TXT", "UTIHIGH.NUM", "XFERVIEW.LCK", "XFERVIEW.ERR", "IMPORT.RAN", "ERR.TXT"}) {
      std::remove(board_.PathOf(name).c_str());
    }
    board_.Write("victim", "precious\n");
    board_.WriteProgram("bin/UTIHIGH.EXE", c.high_script);
    if (*c.name != '\0') {
      const std::string path = board_.PathOf(c.name);
      ASSERT_EQ(c.fifo ? mkfifo(path.c_str(), 0644) : symlink("victim", path.c_str()), 0);
    }
    auto started = board_.StartXferview(c.arguments, KeepingStandardError(Options()));
    ASSERT_TRUE(started->WaitForEnd(10)) << "the run waits for a planted file";
    const ProgramRun run = started->Finish();
    EXPECT_EQ(run.exit_status, 1) << run.console;
    EXPECT_NE(run.console.find(c.piece + c.told + (c.completes ? "\n\n\n\n  XFERVIEW complete.\n" : "\n\n")),
              std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find("XFERVIEW complete.") != std::string::npos, c.completes) << run.console;
    EXPECT_EQ(board_.Read("victim"), "precious\n");
    EXPECT_FALSE(board_.Exists("IMPORT.RAN"));
    if (c.told.empty()) {
      EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(c.piece));
      EXPECT_EQ(board_.Read("ERR.TXT"), "");
    } else {
      const std::string reason = c.told.substr(c.told.find(": ") + 2);
      EXPECT_EQ(board_.Read("ERR.TXT"), "xferview: the error log " + program_directory +
                                            "XFERVIEW.ERR was not written: " + reason.substr(0, reason.find('.')) +
                                            "\n");
    }
  }
}

// A link is followed as the kernel follows one: up to 40 in a chain, and
// only a link of the run's own user or of root.
TEST_F(BoundaryRun, NewsPathLinksAreFollowedAsTheKernelFollowsThem) {
  const auto [ascii, ansi] = TodaysBulletin();
  for (const int links : {40, 41}) {
    SCOPED_TRACE(std::to_string(links) + " links");
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board.Write("NEWS.ANS", kOldAnsi);
    board.Write("news.asc", kOldAscii);
    // NEWS.ASC -> L2 -> ... -> L<links> -> news.asc
    for (int link = 1; link <= links; ++link) {
      const std::string name = link == 1 ? "NEWS.ASC" : "L" + std::to_string(link);
      const std::string target = link == links ? "news.asc" : "L" + std::to_string(link + 1);
      ASSERT_EQ(symlink(target.c_str(), board.PathOf(name).c_str()), 0);
    }
    const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
    if (links == 40) {
      EXPECT_EQ(run.exit_status, 0) << run.console;
      EXPECT_EQ(board.Read("news.asc"), ascii);
      EXPECT_EQ(board.Read("NEWS.ANS"), ansi);
    } else {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_NE(run.console.find(std::string(kAsciiError) + "\n\n"), std::string::npos) << run.console;
      EXPECT_EQ(board.Read("news.asc"), kOldAscii);
      EXPECT_EQ(board.Read("NEWS.ANS"), kOldAnsi);
    }
    EXPECT_EQ(KindAt(board.PathOf("NEWS.ASC")), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(LeftBehind(board), std::vector<std::string>{});
  }
}

// A run as another user. Its clock is the real one (libfaketime's shared
// memory of root's runs is closed to it): the day comes from /D.
RunOptions AsUser(uid_t user) {
  RunOptions options;
  options.clock.clear();
  if (user != 0) {
    options.wrapper = {"setpriv", "--reuid=" + std::to_string(user), "--regid=" + std::to_string(user),
                       "--clear-groups", "--"};
  }
  return options;
}

// The bulletin of the worked log's day as a run with the real clock writes
// it into plain files.
std::pair<std::string, std::string> BulletinOfTheWorkedDay() {
  BoardFolder plain;
  plain.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  plain.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  EXPECT_EQ(plain.RunXferview({"/NI", "/D1994-01-03", "BOARD.CFG"}, AsUser(0)).exit_status, 0);
  return {plain.Read("NEWS.ASC"), plain.Read("NEWS.ANS")};
}

TEST_F(BoundaryRun, LinkOfAnotherUserIsNeverFollowed) {
  if (!RunAsRoot()) GTEST_SKIP() << "only root can plant a link of another user";
  struct Case {
    const char* comment;
    uid_t runner;      // the run's user
    uid_t link_owner;  // the owner of the link NEWS.ANS
    bool followed;
  };
  const Case cases[] = {
      {"a root run, a link of another user", 0, kOtherUser, false},
      {"a board user's run, a link of another user", kBoardUser, kOtherUser, false},
      {"a board user's run, its own link", kBoardUser, kBoardUser, true},
      {"a board user's run, a link of root", kBoardUser, 0, true},
  };
  const auto [ascii, ansi] = BulletinOfTheWorkedDay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    chmod(board.path().c_str(), 0777);
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board.Write("NEWS.ASC", kOldAscii);
    board.Write("target", kOldAnsi);  // root's, such as /etc/passwd would be
    ASSERT_EQ(chown(board.PathOf("NEWS.ASC").c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(chown(board.PathOf("target").c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(symlink("target", board.PathOf("NEWS.ANS").c_str()), 0);
    ASSERT_EQ(lchown(board.PathOf("NEWS.ANS").c_str(), c.link_owner, c.link_owner), 0);
    const ProgramRun run = board.RunXferview({"/NI", "/D1994-01-03", "BOARD.CFG"}, AsUser(c.runner));
    if (c.followed) {
      EXPECT_EQ(run.exit_status, 0) << run.console;
      EXPECT_EQ(board.Read("target"), ansi);
      EXPECT_EQ(board.Read("NEWS.ASC"), ascii);
    } else {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_NE(run.console.find(std::string(kAnsiError) + "\n\n"), std::string::npos) << run.console;
      EXPECT_EQ(board.Read("target"), kOldAnsi);
      EXPECT_EQ(board.Read("NEWS.ASC"), kOldAscii);
    }
    EXPECT_EQ(KindAt(board.PathOf("NEWS.ANS")), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(LeftBehind(board), std::vector<std::string>{});
  }
}

// NEWS.ANS belongs to another user in a folder that everyone may write
// but only owners may rename in (sticky, as /tmp): the board user's run
// cannot rename it, and takes its NEWS.ASC back.
TEST_F(BoundaryRun, SecondRenameThatFailsPutsTheFirstBack) {
  if (!RunAsRoot()) GTEST_SKIP() << "only root can give the news files to two users";
  chmod(board_.path().c_str(), 0777);
  board_.MakeFolder("shared");
  chmod(board_.PathOf("shared").c_str(), 01777);
  board_.Write("shared/NEWS.ASC", kOldAscii);
  board_.Write("shared/NEWS.ANS", kOldAnsi);
  ASSERT_EQ(chown(board_.PathOf("shared/NEWS.ASC").c_str(), kBoardUser, kBoardUser), 0);
  ASSERT_EQ(chown(board_.PathOf("shared/NEWS.ANS").c_str(), kOtherUser, kOtherUser), 0);
  chmod(board_.PathOf("shared/NEWS.ANS").c_str(), 0666);
  board_.Write("BOARD.CFG",
               "; shared news\r\nr\r\nr\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\n"
               "shared/NEWS.ASC\r\nshared/NEWS.ANS\r\n");
  const ProgramRun run = board_.RunXferview({"/NI", "/D1994-01-03", "BOARD.CFG"}, AsUser(kBoardUser));
  const std::string piece = "\n *************** Unable to open ANSI news shared/NEWS.ANS! *************\n";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
  EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(piece));
  EXPECT_EQ(board_.Read("shared/NEWS.ASC"), kOldAscii);
  EXPECT_EQ(board_.Read("shared/NEWS.ANS"), kOldAnsi);
  struct stat info {};
  ASSERT_EQ(stat(board_.PathOf("shared/NEWS.ASC").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kBoardUser);
  EXPECT_EQ(LeftBehind(board_, "shared"), std::vector<std::string>{});
}

// The folder of each rename is synced, also where a link led the file.
TEST_F(BoundaryRun, FolderOfEachRenameIsSynced) {
  board_.MakeFolder("display");
  board_.Write("display/news.ans", kOldAnsi);
  ASSERT_EQ(symlink("display/news.ans", board_.PathOf("NEWS.ANS").c_str()), 0);
  RunOptions options = Options();
  const std::string trace = board_.PathOf("strace.out");
  options.wrapper = {"strace", "-o", trace, "-y", "-qq", "-e", "signal=none", "-e", "trace=fsync"};
  const ProgramRun run = board_.RunXferview({"/NI", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 0) << run.console;
  const std::string calls = board_.Read("strace.out");
  std::remove(trace.c_str());
  EXPECT_NE(calls.find("<" + board_.path() + ">)"), std::string::npos) << calls;
  EXPECT_NE(calls.find("<" + board_.PathOf("display") + ">)"), std::string::npos) << calls;
}

// A run killed by SIGKILL leaves its temporary news file; the next run
// that takes its turn removes what has lain there a day.
TEST_F(BoundaryRun, StaleTemporaryNewsFilesAreRemovedByTheNextRunInTurn) {
  const std::vector<std::string> ours = {"NEWS.ASC.AbC123", "NEWS.ANS.zz9ZZ9"};
  const std::vector<std::string> others = {"NEWS.ASC.notours", "NEWS.ASC.AbC12", "NEWS.BAK.AbC123", "news.asc.AbC123"};
  for (const std::string& name : ours) board_.Write(name, "killed run\r\n");
  for (const std::string& name : others) board_.Write(name, "someone's\r\n");
  board_.MakeFolder("NEWS.ASC.Dd1234");
  ASSERT_EQ(symlink("victim", board_.PathOf("NEWS.ASC.Ll1234").c_str()), 0);
  const std::vector<std::string> always = {"NEWS.ASC.Dd1234", "NEWS.ASC.Ll1234"};
  struct Case {
    const char* comment;
    std::string clock;
    std::vector<std::string> arguments;
    bool removed;
  };
  const Case cases[] = {
      {"files of a minute ago stay", "", {"/F12", "BOARD.CFG"}, false},
      {"a run that takes no turn leaves them", "+90000", {"/NI", "BOARD.CFG"}, false},
      // A clock a day and an hour ahead; the files' own times as they are.
      {"files of more than a day ago go", "+90000", {"/F12", "BOARD.CFG"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    RunOptions options = Options();
    options.clock = c.clock;
    options.environment = {"NO_FAKE_STAT=1"};
    const ProgramRun run = board_.RunXferview(c.arguments, options);
    EXPECT_LE(run.exit_status, 1) << run.console;  // another day's clock finds nothing of today
    for (const std::string& name : ours) EXPECT_EQ(board_.Exists(name), !c.removed) << name;
    for (const std::string& name : others) EXPECT_TRUE(board_.Exists(name)) << name;
    for (const std::string& name : always) EXPECT_NE(KindAt(board_.PathOf(name)), 0u) << name;
  }
}

// ---- Limits of the address space and the stack ----

// A large log of other days with today's worked log at its end.
std::string LargeLog() {
  std::string log;
  while (log.size() < 2 * 1024 * 1024) log += xferview_data::WorkedLogPCOf("12-31-93");
  return log + xferview_data::kWorkedLogPC;
}

TEST_F(BoundaryRun, SmallStackIsEnough) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' frames are larger than the program's";
  const auto [ascii, ansi] = TodaysBulletin();
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "a large log" : "a small log");
    board_.Write("MAIL.LOG", large ? LargeLog() : std::string(xferview_data::kWorkedLogPC));
    RunOptions options = Options();
    options.wrapper = {"prlimit", "--stack=163840", "--"};
    const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
    EXPECT_EQ(run.exit_status, 0) << run.console;
    EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
    EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
    std::remove(board_.PathOf("IMPORT.RAN").c_str());
  }
}

// However small the address space, a run that starts ends in order: with
// its bulletin, or with an error shown and exit status 1, never aborted.
TEST_F(BoundaryRun, SmallAddressSpaceIsTold) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit here";
  board_.Write("MAIL.LOG", LargeLog());
  int completed = 0;
  for (int kib = 5 * 1024; kib <= 16 * 1024; kib += 256) {
    SCOPED_TRACE(std::to_string(kib) + " KiB");
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    RunOptions options = KeepingStandardError(Options());
    options.clock.clear();  // libfaketime's own memory is no part of the program's
    options.wrapper.insert(options.wrapper.begin(), {"prlimit", "--as=" + std::to_string(kib * 1024), "--"});
    const ProgramRun run = board_.RunXferview({"/NI", "/D1994-01-03", "BOARD.CFG"}, options);
    if (run.exit_status == 127 && run.console.empty()) continue;  // too small to load the program at all
    ASSERT_TRUE(run.exit_status == 0 || run.exit_status == 1) << run.exit_status << "\n" << run.console;
    if (run.exit_status == 0) {
      ++completed;
      EXPECT_NE(run.console.find(kClosingLine), std::string::npos);
    } else {
      // Told: an error's message ends the console, or standard error has it.
      const bool shown = run.console.size() >= 2 && run.console.substr(run.console.size() - 2) == "\n\n";
      EXPECT_TRUE(shown || board_.Read("ERR.TXT").find("out of memory") != std::string::npos)
          << run.console << board_.Read("ERR.TXT");
    }
  }
  EXPECT_GT(completed, 0);
}

// A large log is read ahead in blocks of a buffer of its own. Where the
// address space leaves no room for that buffer, the log is read as a small
// one is, and the run writes its news files all the same: every run that
// got as far as reading the log ends with exit status 0, and the smallest
// space in which a run completes at all is one without the buffer.
TEST_F(BoundaryRun, LogIsReadWithoutItsReadAheadWhereItHasNoRoom) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit here";
  const auto [ascii, ansi] = TodaysBulletin();
  board_.Write("MAIL.LOG", LargeLog());
  const std::string trace = board_.PathOf("strace.out");
  struct Reading {
    ProgramRun run;
    bool log_read;    // the run read the log at all
    bool read_ahead;  // in the read-ahead's blocks, each read at an offset
  };
  const auto run_in = [&](int kib) {
    std::remove(trace.c_str());
    RunOptions options = KeepingStandardError(Options());
    options.wrapper.insert(options.wrapper.begin(),
                           {"strace", "-o", trace, "-qq", "-e", "signal=none", "-e", "trace=read,pread64", "-P",
                            board_.PathOf("MAIL.LOG"), "prlimit", "--as=" + std::to_string(kib * 1024), "--"});
    Reading reading{board_.RunXferview({"/NI", "BOARD.CFG"}, options), false, false};
    const std::string calls = board_.Read("strace.out");
    reading.read_ahead = calls.find("pread64(") != std::string::npos;
    reading.log_read = reading.read_ahead || calls.find("read(") != std::string::npos;
    return reading;
  };
  int smallest = 0;
  for (int kib = 5 * 1024; kib <= 16 * 1024 && smallest == 0; kib += 32) {
    SCOPED_TRACE(std::to_string(kib) + " KiB");
    const Reading reading = run_in(kib);
    if (!reading.log_read) continue;  // too small to load the program, or to start
    ASSERT_EQ(reading.run.exit_status, 0) << reading.run.console << board_.Read("ERR.TXT");
    smallest = kib;
    EXPECT_FALSE(reading.read_ahead) << "the smallest space that completes a run has room for the read-ahead";
    EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), ansi);
  }
  ASSERT_NE(smallest, 0) << "no run completed";
  // With room to spare the same log is read ahead.
  const Reading roomy = run_in(smallest + 4 * 1024);
  EXPECT_EQ(roomy.run.exit_status, 0) << roomy.run.console;
  EXPECT_TRUE(roomy.read_ahead);
}

// ---- A log written while it is read ----

// The mail program goes on writing its log, as fast as it can, on the one
// processor that the run has too. The run ends long before the writer has
// written its 256 MiB, with today's bulletin: a reader that gives the
// processor away while it waits, or spins on it, would end only after the
// writer. (It reads the log as it stood when it began, as the read-ahead's
// own test shows.)
TEST_F(BoundaryRun, LogWrittenWhileAOneCoreRunReadsItLetsTheRunEnd) {
  // A run under the sanitizers reads many times slower than the writer
  // writes, whatever its waiting does.
  if (kSanitized) GTEST_SKIP() << "the run under the sanitizers is slower than the writer";
  const auto [ascii, ansi] = TodaysBulletin();
  board_.Write("MAIL.LOG", LargeLog());
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int cpu = 0;
  while (!CPU_ISSET(cpu, &allowed)) ++cpu;
  const std::string log_path = board_.PathOf("MAIL.LOG");
  const std::string chunk = [] {
    std::string runs;
    while (runs.size() < 1024 * 1024) runs += xferview_data::WorkedLogPCOf("12-31-93");
    return runs;
  }();
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    const int fd = open(log_path.c_str(), O_WRONLY | O_APPEND);
    for (int written = 0; fd >= 0 && written < 256; ++written) {
      if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
    }
    _exit(0);
  }
  // The writer has begun before the run starts.
  int status = 0;
  while (std::filesystem::file_size(log_path) < 3 * 1024 * 1024 && waitpid(writer, &status, WNOHANG) == 0) {
    std::this_thread::yield();
  }
  ASSERT_GE(std::filesystem::file_size(log_path), 3u * 1024 * 1024) << "the writer wrote nothing";
  RunOptions options = Options();
  options.wrapper = {"taskset", "-c", std::to_string(cpu)};
  const ProgramRun run = board_.RunXferview({"/NI", "BOARD.CFG"}, options);
  const bool writer_still_writing = waitpid(writer, &status, WNOHANG) == 0;
  if (writer_still_writing) {
    kill(writer, SIGKILL);
    waitpid(writer, &status, 0);
  }
  EXPECT_TRUE(writer_still_writing) << "the run ended only after the writer";
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
  EXPECT_EQ(board_.Read("NEWS.ANS"), ansi);
}

// ---- The error log on a full file system ----

// Fills the file system of `folder` to its last page with a file there.
void FillUp(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string page(4096, 'x');
  while (write(fd, page.data(), page.size()) > 0) {
  }
  while (write(fd, page.data(), 1) > 0) {
  }
  close(fd);
}

TEST_F(BoundaryRun, FullErrorLogIsToldAndNeverHalfWritten) {
  board_.MakeFolder("full");
  const SmallFileSystem full(board_.PathOf("full"));
  if (!full.mounted()) GTEST_SKIP() << "this machine lets no test mount a small file system";
  // An entry of old, nearly a page: a few bytes of room in its last page.
  const std::string old_entries = ErrorEntry("\n  An unknown UTIHIGH error #3 has occurred. ") + std::string(4000, '.');
  const std::string error_log = board_.PathOf("full") + "/XFERVIEW.ERR";
  const std::string lost = "The error log " + error_log + " was not written: ";
  struct Case {
    const char* comment;
    std::vector<std::string> arguments;
    const char* log;  // nullptr: none
    std::string piece;
    bool completes;
  };
  const Case cases[] = {
      {"error 8",
       {"/NI", "full/BOARD.CFG"},
       nullptr,
       "\n  An error has occurred in processing the log file that"
       "\n  you have specified in your configuration file.  Please ensure"
       "\n  you have the correct path\\filename and that the file has"
       "\n  been corrupted.",
       false},
      // The reader's report of a log without today, then the line that
      // tells the note lost; the run that would succeed fails.
      {"the note that nothing of today was found",
       {"/NI", "full/BOARD.CFG"},
       "12-31-93",
       "\n==>  Screen display aborted due to following possible causes:"
       "\n==>      Communication Error reported in full/MAIL.LOG."
       "\n==>      /NS switch used on command line."
       "\n==>      Today's date not found in full/MAIL.LOG.\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    for (const char* name : {"filler", "XFERVIEW.ERR", "MAIL.LOG", "BOARD.CFG"}) {
      std::remove(board_.PathOf(std::string("full/") + name).c_str());
    }
    board_.Write("full/BOARD.CFG",
                 "; full\r\nr\r\nr\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\n"
                 "full/MAIL.LOG\r\nfull/NEWS.ASC\r\nfull/NEWS.ANS\r\n");
    if (c.log != nullptr) board_.Write("full/MAIL.LOG", xferview_data::WorkedLogPCOf(c.log));
    board_.Write("full/XFERVIEW.ERR", old_entries);
    if (!board_.Exists("full/xferview")) {
      ASSERT_EQ(symlink(XFERVIEW_BINARY, board_.PathOf("full/xferview").c_str()), 0);
    }
    FillUp(board_.PathOf("full"));
    RunOptions options = KeepingStandardError(Options());
    options.program = board_.PathOf("full/xferview");
    const ProgramRun run = board_.RunXferview(c.arguments, options);
    EXPECT_EQ(run.exit_status, 1) << run.console;
    const std::string told = c.completes ? "  " + lost + "No space left on device.\n\n\n\n\n  XFERVIEW complete.\n"
                                         : "\n  " + lost + "No space left on device.\n\n";
    EXPECT_NE(run.console.find(c.piece + told), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("XFERVIEW complete.") != std::string::npos, c.completes);
    EXPECT_EQ(board_.Read("ERR.TXT"),
              "xferview: the error log " + error_log + " was not written: No space left on device\n");
    EXPECT_EQ(board_.Read("full/XFERVIEW.ERR"), old_entries);  // cut back whole
  }
}

// ---- The turn, the time limits and the signals of the report ----

// The turn of the program directory lasts to the end of the run: another
// run must not post or write while this one writes its news files. strace
// holds the run at the sync of the new ASCII file while the test tries the
// lock.
TEST_F(BoundaryRun, TurnIsHeldWhileTheNewsFilesAreWritten) {
  RunOptions options = Options();
  options.wrapper = {"strace",      "-o", "/dev/null",   "-qq", "-e",
                     "signal=none", "-e", "trace=fsync", "-e",  "inject=fsync:delay_enter=1500000:when=1"};
  auto started = board_.StartXferview({"/F12", "BOARD.CFG"}, options);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (LeftBehind(board_).empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(LeftBehind(board_).empty()) << "the run wrote no news file";
  const int fd = open(board_.PathOf("XFERVIEW.LCK").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "the turn was given up before the news files were in place";
  close(fd);
  const ProgramRun run = started->Finish();
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
}

// A UTI program never holds the lock: one that left a process behind would
// keep every later run waiting.
TEST_F(BoundaryRun, UtiProgramsNeverHoldTheLock) {
  board_.WriteProgram("bin/UTIHIGH.EXE",
                      "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > FDS.TXT\n" + std::string(kWriteHigh812));
  const ProgramRun run = Run();
  EXPECT_EQ(run.exit_status, 0) << run.console;
  const std::string descriptors = board_.Read("FDS.TXT");
  EXPECT_NE(descriptors.find("FDS.TXT"), std::string::npos) << "the script listed nothing";
  EXPECT_EQ(descriptors.find("XFERVIEW.LCK"), std::string::npos) << descriptors;
}

// Each UTI program has the whole time limit of its own, not what the one
// before it left.
TEST_F(BoundaryRun, EachUtiProgramHasATimeLimitOfItsOwn) {
  board_.WriteProgram("bin/UTIHIGH.EXE", "sleep 1.4\n" + std::string(kWriteHigh812));
  board_.WriteProgram("bin/UTIIMPRT.EXE", "sleep 1.4\ntouch IMPORT.RAN\n");
  RunOptions options = Options();
  options.environment = {"XFERVIEW_CHILD_TIMEOUT=2"};
  const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
}

// A signal that was ignored when the run started (a job under nohup) stays
// ignored: the run goes on to its end.
TEST_F(BoundaryRun, SignalIgnoredAtTheStartStaysIgnored) {
  board_.WriteProgram("bin/UTIHIGH.EXE", "touch STARTED\nsleep 1\n" + std::string(kWriteHigh812));
  RunOptions options = Options();
  options.wrapper = {"nohup"};
  auto started = board_.StartXferview({"/F12", "BOARD.CFG"}, options);
  ASSERT_TRUE(WaitForFile(board_, "STARTED", 10));
  started->Signal(SIGHUP);
  const ProgramRun run = started->Finish();
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_EQ(run.console.find("interrupted"), std::string::npos) << run.console;
  EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
  EXPECT_FALSE(board_.Exists("XFERVIEW.ERR"));
}

}  // namespace
}  // namespace xferview_e2e
