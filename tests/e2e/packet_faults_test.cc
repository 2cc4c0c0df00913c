// Whole runs with --packet in which the packet cannot be posted: the
// folder is full, read-only, missing or no folder; its rename fails
// (strace injects the error); a signal comes while it is written. Each is
// told as error 26 (the signal by its exit status), leaves the old news
// files as they were, and leaves nothing in the folder: no packet, whole
// or half, under either name.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kOldAscii[] = "yesterday's bulletin\r\n";
constexpr char kStamp[] = "14:20 on 01-03-94";

std::string Failed(const std::string& folder, const std::string& reason) {
  return "\n  XFERVIEW unable to post the report into the packet folder " + folder + ":\n  " + reason + ".";
}

// A tmpfs of a few pages at `path`, read-only where asked, unmounted at
// the end.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& path, unsigned long flags) : path_(path) {
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", flags, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

class PacketFaultRun : public ::testing::Test {
 protected:
  PacketFaultRun() {
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.MakeFolder("inbound");
  }

  ProgramRun Post(const std::vector<std::string>& wrapper = {}) const {
    RunOptions options;
    options.wrapper = wrapper;
    return board_.RunXferview({"--packet", board_.PathOf("inbound"), "--address", "21:1/101", "BOARD.CFG"}, options);
  }

  void ExpectFailedWith(const ProgramRun& run, const std::string& reason, const std::string& folder) const {
    EXPECT_EQ(run.exit_status, 1) << run.console;
    EXPECT_NE(run.console.find(Failed(folder, reason) + "\n\n"), std::string::npos) << run.console;
    std::string entry = Failed(folder, reason);
    for (std::size_t at = 0; (at = entry.find('\n', at)) != std::string::npos; at += 2) entry.insert(at, "\r");
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), "\r\nXFERVIEW Error occurred " + std::string(kStamp) + entry);
    EXPECT_EQ(board_.Read("NEWS.ASC"), kOldAscii);
  }

  BoardFolder board_;
};

TEST_F(PacketFaultRun, AFolderThatCannotTakeThePacketIsError26) {
  const std::string inbound = board_.PathOf("inbound");
  {
    SCOPED_TRACE("full");
    const SmallFileSystem full(inbound, 0);
    if (!full.mounted()) GTEST_SKIP() << "this machine lets no test mount a small file system";
    board_.Write("inbound/filler", std::string(256 * 1024, 'x'));  // cut short where the space ends
    ExpectFailedWith(Post(), "No space left on device", inbound);
    EXPECT_EQ(board_.Names("inbound"), std::vector<std::string>{"filler"});
  }
  std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
  {
    SCOPED_TRACE("read-only");
    const SmallFileSystem read_only(inbound, MS_RDONLY);
    ASSERT_TRUE(read_only.mounted());
    ExpectFailedWith(Post(), "Read-only file system", inbound);
    EXPECT_EQ(board_.Names("inbound"), std::vector<std::string>{});
  }
  std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
  ASSERT_EQ(rmdir(inbound.c_str()), 0);
  ExpectFailedWith(Post(), "it is missing", inbound);
  std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
  board_.Write("inbound", "a file");
  ExpectFailedWith(Post(), "it is not a folder", inbound);
}

// The packet is renamed in by renameat2(RENAME_NOREPLACE), which strace
// makes fail in the packet's folder alone (-P: the call's folder is that
// one), at its first call there. A failure leaves nothing; a name taken
// since the look (EEXIST) has the packet take the next serial; a file
// system without that rename (EINVAL) has it linked in and its temporary
// name removed.
TEST_F(PacketFaultRun, ARenameThatFailsLeavesNoPacket) {
  const std::string inbound = board_.PathOf("inbound");
  const struct {
    const char* error;
    int exit_status;
    std::vector<std::string> packets;
    const char* serial;
    bool linked;  // by linkat() in the folder
  } cases[] = {
      {"EIO", 1, {}, "2d282be8", false},
      {"EEXIST", 0, {"2d282be9.pkt"}, "2d282be9", false},
      {"EINVAL", 0, {"2d282be8.pkt"}, "2d282be8", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    std::remove(board_.PathOf("XFERVIEW.MID").c_str());
    for (const std::string& name : board_.Names("inbound")) std::remove(board_.PathOf("inbound/" + name).c_str());
    const std::string record = "00000001 1994-01-03 04:00:00 netmail\r\n";
    board_.Write("XFERVIEW.PST", record);
    const ProgramRun run =
        Post({"strace", "-o", board_.PathOf("strace.out"), "-qq", "-e", "signal=none", "-P", inbound, "-e",
              "trace=renameat2,linkat", "-e", std::string("inject=renameat2:error=") + c.error + ":when=1"});
    if (c.exit_status != 0) {
      ExpectFailedWith(run, "Input/output error", inbound);
    } else {
      EXPECT_EQ(run.exit_status, 0) << run.console;
    }
    EXPECT_EQ(board_.Names("inbound"), c.packets);
    EXPECT_EQ(board_.Read("XFERVIEW.MID"), std::string(c.serial) + "\r\n");
    // A post that failed is taken off the record again; one made names
    // the packet's serial.
    const std::string posts = board_.Read("XFERVIEW.PST");
    EXPECT_EQ(posts.rfind(record, 0), 0U) << posts;
    EXPECT_EQ(posts.size() > record.size(), c.exit_status == 0) << posts;
    if (c.exit_status == 0) {
      EXPECT_EQ(posts.substr(record.size(), 8), c.serial) << posts;
    }
    EXPECT_EQ(board_.Read("strace.out").find("linkat(") != std::string::npos, c.linked) << board_.Read("strace.out");
  }
}

// The serial's record (XFERVIEW.MID) or the packet cannot be written or
// synced, or the packet's folder cannot be synced after the rename (strace
// injects the error at that call): error 26, no packet left under either
// name, and the record of posts as it was. The serial stays as it was
// unless it was recorded before the packet failed: a serial is never given
// twice.
TEST_F(PacketFaultRun, AWriteOrSyncThatFailsLeavesNoPacket) {
  const std::string inbound = board_.PathOf("inbound");
  const std::string serial_file = board_.PathOf("XFERVIEW.MID");
  const std::string old_serial = "00000001\r\n";
  const std::string new_serial = "2d282be8\r\n";
  const std::string old_record = "00000001 1994-01-03 04:00:00 netmail\r\n";
  const struct {
    const char* syscall;
    std::string needle;  // in the line of the call, as strace -y shows it
    const char* error;
    std::string reason;
    const std::string& serial_left;
  } faults[] = {
      {"write", "/XFERVIEW.MID.", "EFBIG", serial_file + ": File too large", old_serial},
      {"fsync", "/XFERVIEW.MID.", "EIO", serial_file + ": Input/output error", old_serial},
      {"write", "/inbound/", "EFBIG", "File too large", new_serial},
      {"fsync", "/inbound/", "EIO", "Input/output error", new_serial},
      {"fsync", "<" + inbound + ">)", "EIO", "Input/output error", new_serial},
  };
  const std::string trace = board_.PathOf("strace.out");
  const auto traced = [&](const std::string& syscall, const std::string& inject, ProgramRun& run) {
    for (const std::string& name : board_.Names("inbound")) std::remove(board_.PathOf("inbound/" + name).c_str());
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("XFERVIEW.MID", old_serial);
    board_.Write("XFERVIEW.PST", old_record);
    std::vector<std::string> wrapper = {"strace",          "-o", trace, "-y", "-qq", "-e", "signal=none", "-e",
                                        "trace=" + syscall};
    if (!inject.empty()) wrapper.insert(wrapper.end(), {"-e", "inject=" + syscall + ":" + inject});
    run = Post(wrapper);
    return LinesOf(board_.Read("strace.out"));
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(std::string(fault.syscall) + " " + fault.needle);
    ProgramRun run;
    ASSERT_TRUE(InjectAtItsCall(traced, fault.syscall, fault.needle, std::string("error=") + fault.error, run));
    ExpectFailedWith(run, fault.reason, inbound);
    EXPECT_EQ(board_.Names("inbound"), std::vector<std::string>{});
    EXPECT_EQ(board_.Read("XFERVIEW.MID"), fault.serial_left);
    EXPECT_EQ(board_.Read("XFERVIEW.PST"), old_record);
  }
  std::remove(trace.c_str());
}

TEST_F(PacketFaultRun, ASignalWhileThePacketIsWrittenLeavesNoPacket) {
  // The number of the packet's first write among the run's writes in a
  // trace; 0 when it has none.
  const auto packet_write_of = [](const std::string& traced) {
    std::istringstream lines(traced);
    int write_number = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("write(", 0) != 0) continue;
      ++write_number;
      if (line.find(".pkt.") != std::string::npos) return write_number;
    }
    return 0;
  };
  // The libraries' own writes vary in number now and then (libfaketime's,
  // a sanitizer's): a signal that missed the packet's write is sent again
  // at the count of a fresh run.
  ProgramRun run;
  bool hit = false;
  for (int attempt = 0; attempt < 4 && !hit; ++attempt) {
    const std::string trace = board_.PathOf("strace.out");
    ASSERT_EQ(Post({"strace", "-o", trace, "-y", "-qq", "-e", "signal=none", "-e", "trace=write,fsync"}).exit_status,
              0);
    const int packet_write = packet_write_of(board_.Read("strace.out"));
    ASSERT_GT(packet_write, 0) << board_.Read("strace.out");
    for (const std::string& name : board_.Names("inbound")) std::remove(board_.PathOf("inbound/" + name).c_str());
    board_.Write("NEWS.ASC", kOldAscii);
    const std::string injected = board_.PathOf("injected.out");
    run = Post({"strace", "-o", injected, "-y", "-qq", "-e", "signal=none", "-e", "trace=write", "-e",
                "inject=write:signal=SIGTERM:when=" + std::to_string(packet_write)});
    hit = packet_write_of(board_.Read("injected.out")) == packet_write;
  }
  ASSERT_TRUE(hit) << "the signal never came at the packet's write";
  EXPECT_EQ(run.exit_status, 128 + 15) << run.console;
  EXPECT_NE(run.console.find("XFERVIEW was interrupted by signal 15 (SIGTERM)."), std::string::npos) << run.console;
  EXPECT_EQ(board_.Names("inbound"), std::vector<std::string>{});
  EXPECT_EQ(board_.Read("NEWS.ASC"), kOldAscii);
}

}  // namespace
}  // namespace xferview_e2e
