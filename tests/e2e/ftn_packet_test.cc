// The report posted with --packet, taken in by the real tossers: hpt (built
// from the Husky sources) and Debian's crashmail toss the packets from
// their local inbound into JAM, Squish and *.MSG bases and the netmail
// area (ftn_packet_toss.sh), Husky's smapi reads every message back, and
// each is compared with what the run meant to post: the report's text as
// MSG.TXT carries it, read from the same run through the stand-in UTI
// programs, and the --stats tables as --stats prints them. The next run on
// the tosser's log counts none of it.
//
// Where a program is missing the test says why and is skipped; with
// XFERVIEW_REQUIRE_FTN_LAB set (as in CI) it fails instead.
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
constexpr char kClock[] = "2025-06-02 12:00:00";  // Monday; the toss a minute later
constexpr char kTossClock[] = "2025-06-02 12:01:00";
constexpr char kAddress[] = "21:1/101";

// A day of hpt's log with one toss from the network, which the report tells.
constexpr char kHptLog[] =
    "----------  Mon 02 Jun 2025, hpt/lnx 1.9 2024-03-02\n"
    "1 04:15:00  Start\n"
    "1 04:15:00  Start tossing...\n"
    "7 04:15:00  pkt: /fido/inbound/0000abcd.pkt [21:1/100]\n"
    "4 04:15:00  Statistics:\n"
    "4 04:15:00       arc:     0   netMail:    2   echoMail:     3         CC:     0\n"
    "4 04:15:00     pkt's:     1      dupe:    0   passthru:     0   exported:     0\n"
    "4 04:15:00      msgs:     5       bad:    0      saved:     5      empty:     0\n"
    "4 04:15:00  Areas summary:\n"
    "4 04:15:00  netmail area NETMAIL - 2 msgs\n"
    "4 04:15:00  echo area TESTNET.GENERAL - 3 msgs\n"
    "1 04:15:00  End tossing\n"
    "1 04:15:00  End\n";

std::vector<std::string> Split(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// One message as smapi_read.c printed it.
struct BaseMessage {
  std::string from, to, subject;
  std::vector<std::string> kludges;
  std::vector<std::string> text;
};

std::vector<BaseMessage> ReadDump(const std::string& dump) {
  std::vector<BaseMessage> messages;
  for (const std::string& line : Split(dump, "\n")) {
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "message") messages.emplace_back();
    if (messages.empty()) continue;
    BaseMessage& message = messages.back();
    if (key == "from") message.from = value;
    if (key == "to") message.to = value;
    if (key == "subject") message.subject = value;
    if (key == "kludge") message.kludges.push_back(value);
    if (key == "text") message.text.push_back(value);
  }
  return messages;
}

// What a post meant: its options, and the message it should leave.
struct Post {
  std::string area;  // empty: the netmail
  std::string to = "Sysop";
  bool statistics = false;
  std::string serial;  // as XFERVIEW.MID recorded it after the post
};

class FtnPacket : public ::testing::TestWithParam<const char*> {
 protected:
  // The netmail and an echomail of each area of `tosser`, then the --stats
  // tables into the first echo area.
  static std::vector<Post> PostsOf(const std::string& tosser) {
    std::vector<Post> posts = {
        {"", "Sysop", false, ""}, {"BOARD.JAM", "All", false, ""}, {"BOARD.MSG", "Sysop", false, ""}};
    if (tosser == "hpt") posts.push_back({"BOARD.SQUISH", "Sysop", false, ""});
    posts.push_back({"BOARD.JAM", "All", true, ""});
    return posts;
  }
};

TEST_P(FtnPacket, TheTosserTakesEveryPostedReportIntoItsBaseWhereSmapiReadsItAsMeant) {
  const std::string tosser = GetParam();
  std::string why_not = BuildHusky();
  if (why_not.empty() && tosser == "crashmail" && Shell("command -v crashmail").status != 0) {
    why_not = "crashmail is missing (Debian package crashmail)";
  }
  if (!why_not.empty()) {
    if (std::getenv("XFERVIEW_REQUIRE_FTN_LAB") != nullptr) FAIL() << why_not;
    GTEST_SKIP() << why_not;
  }
  BoardFolder board;
  board.Write("hpt.log", kHptLog);
  board.Write("BOARD.CFG", Configuration("H", "1", "A", "hpt.log"));
  board.MakeFolder("node");
  board.MakeFolder("node/localinb");
  const std::string inbound = board.PathOf("node/localinb");
  RunOptions options;
  options.clock = kClock;
  options.path_front = {kStandIns};
  unsetenv("UTI_MESSAGE_BASE");

  // The same run through the stand-in UTI programs: MSG.TXT's text, which
  // the packet carries; and the day in the history for --stats.
  const ProgramRun reference = board.RunXferview({"/NS", "--history", "history.csv", "BOARD.CFG"}, options);
  ASSERT_EQ(reference.exit_status, 0) << reference.console;
  const std::string message_file = board.Read("MSGBASE/0/1.MSG");
  const std::size_t text_at = message_file.find("TEXT:\r\n");
  ASSERT_NE(text_at, std::string::npos) << message_file;
  const std::vector<std::string> report_lines = Split(message_file.substr(text_at + 7), "\r\n");
  const ProgramRun tables = board.RunXferview({"--stats", "history.csv"}, options);
  ASSERT_EQ(tables.exit_status, 0) << tables.console;
  const std::vector<std::string> table_lines = Split(tables.console, "\n");

  std::vector<Post> posts = PostsOf(tosser);
  for (Post& post : posts) {
    SCOPED_TRACE(post.area.empty() ? "netmail" : post.area);
    std::vector<std::string> arguments = {"--packet", inbound, "--address", kAddress, "--to", post.to};
    if (!post.area.empty()) arguments.insert(arguments.end(), {"--area", post.area});
    if (post.statistics) {
      arguments.insert(arguments.begin(), {"--stats", "history.csv"});
    } else {
      arguments.insert(arguments.begin(), {"/NS", "BOARD.CFG"});
    }
    const std::vector<std::string> before = board.Names("node/localinb");
    const ProgramRun run = board.RunXferview(arguments, options);
    ASSERT_EQ(run.exit_status, 0) << run.console;
    // The stats post prints nothing.
    if (post.statistics) {
      EXPECT_EQ(run.console, "");
    }
    // One new file, named by the serial that the run recorded.
    post.serial = board.Read("XFERVIEW.MID").substr(0, 8);
    std::vector<std::string> expected = before;
    expected.push_back(post.serial + ".pkt");
    EXPECT_EQ(board.Names("node/localinb"), expected);
  }
  for (std::size_t i = 1; i < posts.size(); ++i) EXPECT_LT(posts[i - 1].serial, posts[i].serial);

  const std::string node = board.PathOf("node");
  const ShellResult toss =
      Shell("bash " + Quoted(XFERVIEW_SOURCE_DIR "/tests/e2e/ftn_packet_toss.sh") + " " + tosser + " " + Quoted(node) +
            " " + Quoted(XFERVIEW_HUSKY_PREFIX) + " " + Quoted(XFERVIEW_LIBFAKETIME) + " " + Quoted(kTossClock));
  ASSERT_EQ(toss.status, 0) << toss.output;

  // pktinfo reads each packet: one message, from XFERVIEW at the board.
  const std::string pktinfo = board.Read("node/pktinfo.txt");
  for (const Post& post : posts) {
    EXPECT_NE(pktinfo.find("Filename       : " + inbound + "/" + post.serial + ".pkt\n"), std::string::npos) << pktinfo;
  }
  std::size_t packets = 0;
  for (const std::string& line : Split(pktinfo, "\n")) {
    if (line == "From           : \"XFERVIEW\"") ++packets;
    if (line.rfind("-- Messages in packet:", 0) == 0) {
      EXPECT_EQ(line, "-- Messages in packet:     1");
    }
  }
  EXPECT_EQ(packets, posts.size()) << pktinfo;

  // Every post in its base, as meant, in the order posted.
  std::vector<std::string> areas = {"NETMAIL", "BOARD.JAM", "BOARD.MSG"};
  if (tosser == "hpt") areas.push_back("BOARD.SQUISH");
  for (const std::string& area : areas) {
    SCOPED_TRACE(area);
    const std::vector<BaseMessage> read = ReadDump(board.Read("node/read/" + area + ".txt"));
    std::vector<const Post*> meant;
    for (const Post& post : posts) {
      if ((post.area.empty() ? "NETMAIL" : post.area) == area) meant.push_back(&post);
    }
    ASSERT_EQ(read.size(), meant.size()) << board.Read("node/read/" + area + ".txt");
    for (std::size_t i = 0; i < read.size(); ++i) {
      const Post& post = *meant[i];
      const BaseMessage& message = read[i];
      EXPECT_EQ(message.from, "XFERVIEW");
      EXPECT_EQ(message.to, post.to);
      EXPECT_EQ(message.subject, post.statistics ? "MetroNet statistics, 2025-06-02" : "RELAY REPORT");
      std::vector<std::string> kludges;
      if (post.area.empty()) kludges.push_back("INTL 21:1/101 21:1/101");
      kludges.insert(kludges.end(),
                     {"MSGID: 21:1/101 " + post.serial, "PID: XFERVIEW 3.5", "CHRS: CP437 2", "TZUTC: 0000"});
      EXPECT_EQ(message.kludges, kludges);
      std::vector<std::string> text = post.statistics ? table_lines : report_lines;
      if (!post.area.empty()) {
        text.insert(text.end(),
                    {"--- XFERVIEW 3.5",
                     " * Origin: " + std::string(post.statistics ? "XFERVIEW statistics" : "Harbour Lights BBS") +
                         " (21:1/101)"});
      }
      // What a tosser adds after the Origin line (crashmail's PATH) is its own.
      std::vector<std::string> stored = message.text;
      while (stored.size() > text.size() &&
             (stored.back().rfind("PATH:", 0) == 0 || stored.back().rfind("\x01PATH:", 0) == 0 ||
              stored.back().rfind("SEEN-BY:", 0) == 0)) {
        stored.pop_back();
      }
      EXPECT_EQ(stored, text);
    }
  }

  // No feedback: the next run on the tosser's log imports none of it.
  BoardFolder next;
  const std::string log_path = board.PathOf(tosser == "hpt" ? "node/log/hpt.log" : "node/log/crashmail.log");
  next.Write("BOARD.CFG", Configuration(tosser == "hpt" ? "H " + inbound : "C", "1", "A", log_path));
  // With the record of the posts beside it, which this reader needs not.
  const std::string record = board.Read("XFERVIEW.PST");
  EXPECT_EQ(Split(record, "\r\n").size(), posts.size()) << record;
  next.Write("XFERVIEW.PST", record);
  RunOptions next_options;
  next_options.clock = kTossClock;
  next_options.path_front = {kStandIns};
  const ProgramRun counted = next.RunXferview({"/NS", "BOARD.CFG"}, next_options);
  ASSERT_EQ(counted.exit_status, 0) << counted.console;
  const std::string report = next.Read("MSGBASE/0/1.MSG");
  EXPECT_NE(report.find("      0      messages were exported and\r\n      0      messages were imported\r\n"),
            std::string::npos)
      << report << board.Read(tosser == "hpt" ? "node/log/hpt.log" : "node/log/crashmail.log");
}

INSTANTIATE_TEST_SUITE_P(Tossers, FtnPacket, ::testing::Values("hpt", "crashmail"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
}  // namespace xferview_e2e
