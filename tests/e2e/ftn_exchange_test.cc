// A real mail exchange, hub and board on loopback in a private network
// namespace, made with Debian's binkd and crashmail by ftn_exchange.sh;
// then xferview reads the crashmail logs that it left, as type C. The
// counts expected follow from the messages that the test had written, and
// from what crashmail does with them: a node's own mail, tossed from its
// local folder, is packed for the other node (gone out) and is no mail
// from the network. The board's crashmail logs at LOGLEVEL 1, 2 and 3 in
// turn: its counts are the same at each, its per-area lines only at 3.
//
// Where no network namespace can be made (not root) or a program is
// missing, the test says why and is skipped; with XFERVIEW_REQUIRE_FTN_LAB
// set (as in CI) it fails instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "ftn_support.h"

namespace xferview_e2e {
namespace {

constexpr char kStandIns[] = XFERVIEW_BINARY_DIR "/uti";

// The messages that each node writes.
constexpr int kHubNetmails = 3;    // to the board's sysop
constexpr int kHubEchomails = 5;   // in TESTNET.GENERAL
constexpr int kBoardNetmails = 2;  // to the hub's sysop
constexpr int kBoardEchomails = 4;

// crashmail's clock in the exchange, and xferview's a quarter of an hour
// later on the same day, Monday, June 2, 2025.
constexpr char kExchangeClock[] = "2025-06-02 04:15:00";
constexpr char kXferviewClock[] = "2025-06-02 04:30:00";

// Why the exchange cannot be made here; empty when it can.
std::string WhyNoExchange() {
  std::string missing;
  for (const char* program : {"binkd", "crashmail", "crashwrite", "unshare", "ip", "timeout"}) {
    if (Shell(std::string("PATH=\"$PATH:/usr/sbin:/sbin\" command -v ") + program).status != 0) {
      missing += std::string(missing.empty() ? "" : ", ") + program;
    }
  }
  if (!missing.empty()) return "the exchange needs " + missing + " (Debian packages binkd, crashmail, iproute2)";
  const ShellResult probe = Shell("unshare -n true");
  if (probe.status != 0) return "no private network namespace can be made here (unshare -n: " + probe.output + ")";
  return "";
}

// What xferview made of the log of `node` on a board folder of its own:
// the report it posted and its bulletin.
struct NodeReading {
  ProgramRun run;
  std::string report;
  std::string ascii_news;
};

NodeReading ReadNodeLog(const std::string& log_path, const std::string& log_type = "C",
                        const char* clock = kXferviewClock) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration(log_type, "1", "A", log_path));
  unsetenv("UTI_MESSAGE_BASE");
  RunOptions options;
  options.clock = clock;
  options.path_front = {kStandIns};
  NodeReading reading;
  reading.run = board.RunXferview({"BOARD.CFG"}, options);
  reading.report = board.Read("MSGBASE/0/1.MSG");
  reading.ascii_news = board.Read("NEWS.ASC");
  return reading;
}

std::string RelayBody(int exported, int imported, const std::string& log_path, const std::string& areas) {
  char counts[160];
  std::snprintf(counts, sizeof counts, "      %-6d messages were exported and\r\n      %-6d messages were imported\r\n",
                exported, imported);
  return std::string("TEXT:\r\n  XFERVIEW has found that:\r\n") + counts +
         "  to/from MetroNet today.\r\n\r\n  The following messages also appeared in " + log_path + ":\r\n" + areas +
         "\r\n";
}

class FtnExchange : public ::testing::TestWithParam<int> {};

TEST_P(FtnExchange, CrashMailLogsOfARealExchangeGiveTheCountsOfTheMailWritten) {
  const int board_loglevel = GetParam();
  const std::string why_not = WhyNoExchange();
  if (!why_not.empty()) {
    if (std::getenv("XFERVIEW_REQUIRE_FTN_LAB") != nullptr) FAIL() << why_not;
    GTEST_SKIP() << why_not;
  }
  BoardFolder lab;
  const ShellResult exchange =
      Shell("PATH=\"$PATH:/usr/sbin:/sbin\" timeout 150 unshare -n bash " + Quoted(XFERVIEW_FTN_EXCHANGE_SCRIPT) + " " +
            Quoted(lab.path()) + " " + Quoted(XFERVIEW_LIBFAKETIME) + " " + Quoted(kExchangeClock) + " " +
            std::to_string(kHubNetmails) + " " + std::to_string(kHubEchomails) + " " + std::to_string(kBoardNetmails) +
            " " + std::to_string(kBoardEchomails) + " " + std::to_string(board_loglevel));
  ASSERT_EQ(exchange.status, 0) << exchange.output;

  // The board imported the hub's mail and sent its own on to the hub: the
  // toss of its local folder wrote all of it for the hub; the scan after it,
  // and the toss and scan of the next round, moved nothing.
  {
    SCOPED_TRACE("the board");
    const std::string log_path = lab.PathOf("board/log/crashmail.log");
    const NodeReading board = ReadNodeLog(log_path);
    ASSERT_EQ(board.run.exit_status, 0) << board.run.console;
    EXPECT_EQ(board.run.console.find("Today's date not found"), std::string::npos) << board.run.console;
    const std::string areas =
        board_loglevel < 3 ? "                 -- NONE FOUND --\r\n"
                           : "[in]    Area NETMAIL -- " + std::to_string(kHubNetmails) + " messages\r\n" +
                                 "[in]    Area TESTNET.GENERAL -- " + std::to_string(kHubEchomails) + " messages\r\n" +
                                 "[local] Area TESTNET.GENERAL -- " + std::to_string(kBoardEchomails) + " messages\r\n";
    EXPECT_NE(board.report.find("\r\n06-02-25\r\n4:30am\r\n"), std::string::npos) << board.report;
    // At LOGLEVEL 1 crashmail logs neither the start of a run nor that a toss
    // is a local one: its own echomail then counts as come in, which is why
    // type C needs LOGLEVEL 2.
    const int imported = kHubNetmails + kHubEchomails + (board_loglevel < 2 ? kBoardEchomails : 0);
    std::string body = RelayBody(kBoardNetmails + kBoardEchomails, imported, log_path, areas);
    // Without details the report ends at its "NONE FOUND" line.
    if (board_loglevel < 3) body.resize(body.size() - 2);
    EXPECT_NE(board.report.find(body), std::string::npos) << board.report;
    EXPECT_NE(board.ascii_news.find("04:15 on 06-02-25"), std::string::npos) << board.ascii_news;
  }
  // The hub packed its mail for the board and imported the board's.
  {
    SCOPED_TRACE("the hub");
    const std::string log_path = lab.PathOf("hub/log/crashmail.log");
    const NodeReading hub = ReadNodeLog(log_path);
    ASSERT_EQ(hub.run.exit_status, 0) << hub.run.console;
    const std::string areas = "[local] Area TESTNET.GENERAL -- " + std::to_string(kHubEchomails) + " messages\r\n" +
                              "[in]    Area NETMAIL -- " + std::to_string(kBoardNetmails) + " messages\r\n" +
                              "[in]    Area TESTNET.GENERAL -- " + std::to_string(kBoardEchomails) + " messages\r\n";
    EXPECT_NE(
        hub.report.find(RelayBody(kHubNetmails + kHubEchomails, kBoardNetmails + kBoardEchomails, log_path, areas)),
        std::string::npos)
        << hub.report;
  }
}

// Two hpt nodes over binkd (ftn_hpt_exchange.sh): each phase of the
// exchange leaves the board's log of that phase, and xferview reads each as
// type H. The counts follow from the messages that the script made.
constexpr int kHptNetmails = 2;
constexpr int kHptEchomails = 3;

struct HptPhase {
  const char* name;
  std::string local_inbound;  // after the H of line 3
  const char* clock;          // xferview's
  int exported;
  int imported;
  std::string stamp;               // of the last transfer; empty for none
  std::vector<std::string> areas;  // details lines, each somewhere in the report
};

TEST(FtnHptExchange, EachPhaseOfARealExchangeGivesTheCountsOfTheMailMade) {
  std::string why_not = WhyNoExchange();
  if (why_not.empty()) why_not = BuildHusky();
  if (!why_not.empty()) {
    if (std::getenv("XFERVIEW_REQUIRE_FTN_LAB") != nullptr) FAIL() << why_not;
    GTEST_SKIP() << why_not;
  }
  BoardFolder lab;
  const ShellResult exchange =
      Shell("PATH=\"$PATH:/usr/sbin:/sbin\" timeout 200 unshare -n bash " + Quoted(XFERVIEW_FTN_HPT_EXCHANGE_SCRIPT) +
            " " + Quoted(lab.path()) + " " + Quoted(XFERVIEW_LIBFAKETIME) + " " +
            Quoted(std::string(XFERVIEW_HUSKY_PREFIX) + "/bin") + " " + std::to_string(kHptNetmails) + " " +
            std::to_string(kHptEchomails));
  ASSERT_EQ(exchange.status, 0) << exchange.output;
  const std::string n = std::to_string(kHptNetmails);
  const std::string e = std::to_string(kHptEchomails);
  const HptPhase phases[] = {
      {"netmail",
       "",
       "2025-06-02 12:00:00",
       0,
       kHptNetmails,
       "04:15 on 06-02-25",
       {"[in]    netmail area NETMAIL - " + n + " msgs\r\n"}},
      {"echomail",
       "",
       "2025-06-02 12:00:00",
       kHptEchomails,
       kHptEchomails,
       "04:20 on 06-02-25",
       {"[in]    echo area TESTNET.GENERAL - " + e + " msgs\r\n[out]   echo area TESTNET.GENERAL - " + e +
        " msgs\r\n\r\n"}},
      {"empty", "", "2025-06-02 12:00:00", 0, 0, "", {}},
      {"faults",
       "",
       "2025-06-02 12:00:00",
       0,
       kHptEchomails,
       "04:30 on 06-02-25",
       {"[dupe]  dupe area DUPE - " + e + " msgs\r\n", "[bad]   bad area BAD - 1 msgs\r\n",
        "[in]    echo area TESTNET.GENERAL - " + e + " msgs\r\n"}},
      {"local",
       lab.PathOf("board/localinb"),
       "2025-06-02 12:00:00",
       kHptEchomails,
       0,
       "04:35 on 06-02-25",
       {"[local] echo area TESTNET.GENERAL - " + e + " msgs\r\n"}},
      {"dated",
       "",
       "2025-06-02 12:00:00",
       0,
       kHptNetmails,
       "04:40 on 06-02-25",
       {"[in]    netmail area NETMAIL - " + n + " msgs\r\n"}},
      {"midnight",
       "",
       "2025-06-03 12:00:00",
       0,
       kHptNetmails,
       "00:03 on 06-03-25",
       {"[in]    netmail area NETMAIL - " + n + " msgs\r\n\r\n"}},
  };
  for (const HptPhase& phase : phases) {
    SCOPED_TRACE(phase.name);
    const std::string log_path = lab.PathOf(std::string("logs/") + phase.name + ".log");
    const std::string log_type = phase.local_inbound.empty() ? "H" : "H " + phase.local_inbound;
    const NodeReading board = ReadNodeLog(log_path, log_type, phase.clock);
    ASSERT_EQ(board.run.exit_status, 0) << board.run.console;
    if (phase.stamp.empty()) {
      EXPECT_NE(board.run.console.find("Today's date not found"), std::string::npos) << board.run.console;
      EXPECT_EQ(board.ascii_news, "");
    } else {
      EXPECT_NE(board.ascii_news.find(phase.stamp), std::string::npos) << board.ascii_news;
    }
    char counts[160];
    std::snprintf(counts, sizeof counts,
                  "      %-6d messages were exported and\r\n      %-6d messages were imported\r\n", phase.exported,
                  phase.imported);
    EXPECT_NE(board.report.find(counts), std::string::npos) << board.report;
    for (const std::string& area : phase.areas) EXPECT_NE(board.report.find(area), std::string::npos) << board.report;
    if (phase.areas.empty()) {
      EXPECT_NE(board.report.find("-- NONE FOUND --"), std::string::npos) << board.report;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BoardLogLevels, FtnExchange, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return "Loglevel" + std::to_string(row.param);
                         });

}  // namespace
}  // namespace xferview_e2e
