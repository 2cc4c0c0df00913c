// The board's own report posted with --packet into SBBSecho's inbound, on
// a board of type S: SBBSecho's log counts a tossed local packet as
// imported netmail, and the next run takes it out again by what the first
// run recorded in XFERVIEW.PST. The log after the toss is written here in
// SBBSecho's documented line forms; there is no SBBSecho to run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace xferview_e2e {
namespace {

// A run of the morning that sent two netmails and took in none.
constexpr char kMorningRun[] =
    "1994-01-03 04:15:03 SBBSecho (PID 4242) exiting with error level 0, NetMail(0 imported, 0 exported, 2 packed)\r\n";
// The toss after the first run's post: its packet and one netmail of the
// network, two netmails to SBBSecho.
constexpr char kTossRun[] =
    "1994-01-03 14:35:10 SBBSecho (PID 4243) exiting with error level 0, Packets(2 imported, 0 sent), NetMail(2 "
    "imported, 0 exported, 0 packed)\r\n";

std::string CountsOfReport(int exported, int imported) {
  char text[128];
  std::snprintf(text, sizeof text, "\r      %-7dmessages were exported and\r      %-7dmessages were imported\r",
                exported, imported);
  return text;
}

class SbbsechoPosts : public ::testing::Test {
 protected:
  SbbsechoPosts() {
    board_.Write("BOARD.CFG", Configuration("S", "1", "A", "sbbsecho.log"));
    board_.Write("sbbsecho.log", kMorningRun);
    board_.MakeFolder("inbound");
  }

  ProgramRun Post(const std::string& clock, const std::vector<std::string>& wrapper = {}) const {
    RunOptions options;
    options.clock = clock;
    options.wrapper = wrapper;
    return board_.RunXferview({"/NS", "--packet", board_.PathOf("inbound"), "--address", "21:1/101", "BOARD.CFG"},
                              options);
  }

  // The one packet in the folder, its bytes.
  std::string OnePacket() const {
    const std::vector<std::string> names = board_.Names("inbound");
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : board_.Read("inbound/" + names[0]);
  }

  BoardFolder board_;
};

TEST_F(SbbsechoPosts, AReportThatSbbsechoTossedIsNotCountedByTheNextRun) {
  const ProgramRun first = Post("1994-01-03 14:30:00");
  ASSERT_EQ(first.exit_status, 0) << first.console;
  EXPECT_NE(OnePacket().find(CountsOfReport(2, 0)), std::string::npos);
  const std::string serial = board_.Read("XFERVIEW.MID").substr(0, 8);
  const std::string record = board_.Read("XFERVIEW.PST");
  EXPECT_EQ(record.substr(0, 9), serial + " ");
  EXPECT_EQ(record.substr(9, 17), "1994-01-03 14:30:");
  EXPECT_EQ(record.substr(28), " netmail\r\n");
  // SBBSecho tosses the packet, and logs it with the network's netmail.
  ASSERT_EQ(std::remove(board_.PathOf("inbound/" + serial + ".pkt").c_str()), 0);
  board_.Write("sbbsecho.log", std::string(kMorningRun) + kTossRun);
  const ProgramRun second = Post("1994-01-03 14:40:00");
  ASSERT_EQ(second.exit_status, 0) << second.console;
  EXPECT_NE(OnePacket().find(CountsOfReport(2, 1)), std::string::npos) << OnePacket();
}

TEST_F(SbbsechoPosts, AReportStillInTheInboundWasNotTossed) {
  ASSERT_EQ(Post("1994-01-03 14:30:00").exit_status, 0);
  // The toss took two netmails of the network; the post still waits.
  board_.Write("sbbsecho.log", std::string(kMorningRun) + kTossRun);
  ASSERT_EQ(Post("1994-01-03 14:40:00").exit_status, 0);
  const std::vector<std::string> names = board_.Names("inbound");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(board_.Read("inbound/" + names[1]).find(CountsOfReport(2, 2)), std::string::npos);
}

// The record cannot be written, synced or renamed in (strace injects the
// error at its call), or a signal comes while it is written: error 26 or
// the signal's end, no packet, the record as it was and no copy of it left.
TEST_F(SbbsechoPosts, ARecordThatCannotBeWrittenPostsNothing) {
  const std::string old_serial = "00000001\r\n";
  const std::string old_record = "00000001 1994-01-03 04:00:00 netmail\r\n";
  const struct {
    const char* syscall;
    const char* needle;  // in the line of the call, as strace -y shows it
    const char* inject;
    const char* reason;  // after the record's path; none for the signal
  } faults[] = {
      {"write", "/XFERVIEW.PST.", "error=ENOSPC", "No space left on device"},
      {"write", "/XFERVIEW.PST.", "error=EFBIG", "File too large"},
      {"fsync", "/XFERVIEW.PST.", "error=EIO", "Input/output error"},
      {"renameat2", "\"XFERVIEW.PST\"", "error=EIO", "Input/output error"},
      {"write", "/XFERVIEW.PST.", "signal=SIGTERM", nullptr},
  };
  const std::string trace = board_.PathOf("strace.out");
  const auto traced = [&](const std::string& syscall, const std::string& inject, ProgramRun& run) {
    for (const std::string& name : board_.Names("inbound")) std::remove(board_.PathOf("inbound/" + name).c_str());
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    board_.Write("XFERVIEW.MID", old_serial);
    board_.Write("XFERVIEW.PST", old_record);
    std::vector<std::string> wrapper = {"strace",          "-o", trace, "-y", "-qq", "-e", "signal=none", "-e",
                                        "trace=" + syscall};
    if (!inject.empty()) wrapper.insert(wrapper.end(), {"-e", "inject=" + syscall + ":" + inject});
    run = Post("1994-01-03 14:30:00", wrapper);
    return LinesOf(board_.Read("strace.out"));
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(std::string(fault.syscall) + " " + fault.inject);
    ProgramRun run;
    ASSERT_TRUE(InjectAtItsCall(traced, fault.syscall, fault.needle, fault.inject, run));
    if (fault.reason != nullptr) {
      EXPECT_EQ(run.exit_status, 1) << run.console;
      EXPECT_NE(
          run.console.find("XFERVIEW unable to post the report into the packet folder " + board_.PathOf("inbound") +
                           ":\n  " + board_.PathOf("XFERVIEW.PST") + ": " + fault.reason + "."),
          std::string::npos)
          << run.console;
      EXPECT_NE(board_.Read("XFERVIEW.ERR").find("XFERVIEW unable to post the report"), std::string::npos);
    } else {
      EXPECT_EQ(run.exit_status, 128 + 15) << run.console;
      EXPECT_NE(run.console.find("XFERVIEW was interrupted by signal 15 (SIGTERM)."), std::string::npos) << run.console;
    }
    EXPECT_EQ(board_.Names("inbound"), std::vector<std::string>{});
    EXPECT_EQ(board_.Read("XFERVIEW.PST"), old_record);
    for (const std::string& name : board_.Names()) {
      EXPECT_NE(name.rfind("XFERVIEW.PST.", 0), 0U) << name << " left behind";
    }
  }
  std::remove(trace.c_str());
}

}  // namespace
}  // namespace xferview_e2e
