/*
 * Runs the whole program on a FakePlatform with --packet and checks what reaches the packet
 * folder, the console and the program directory. Board() supplies a board with a transfer of
 * today, and RunWith passes the arguments on. The cases cover a posted report, a folder that
 * cannot take it, options refused early, and statistics sent to an echo area.
 */
#include "run/report_post.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_order.h"

namespace xferview {
namespace {

constexpr char kFolder[] = "/fido/in";
// 14:30 on January 3, 1994, the fake's clock, as seconds since 1970.
constexpr char kPacket[] = "/fido/in/2d282be8.pkt";

// The list includes the program name: "/bbs/xferview" makes "/bbs/" the program directory, where
// the tests expect the lock, serial and error files.
int RunWith(FakePlatform& platform, std::vector<const char*> argv) {
  return RunXferview(platform, static_cast<int>(argv.size()), argv.data());
}

// A board whose type PC log holds today's export, with news files of an
// earlier run.
FakePlatform Board() {
  FakePlatform platform;
  platform.files["B.CFG"] =
      "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
  platform.files["MAIL.LOG"] =
      "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n  EXPORT Facility Done\r\n";
  platform.files["NEWS.ASC"] = "old ascii";
  platform.files["NEWS.ANS"] = "old ansi";
  // Makes the packet folder exist; clearing this entry is how a later test gets "it is missing."
  platform.folders[kFolder] = kFolder;
  return platform;
}

TEST(ReportPost, APacketTakesThePlaceOfTheUtiPrograms) {
  FakePlatform platform = Board();
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "--packet", kFolder, "--address=21:1/101", "B.CFG"}), 0);
  EXPECT_TRUE(platform.child_runs.empty());
  EXPECT_EQ(platform.files.count("/bbs/MSG.TXT"), 0u);
  ASSERT_EQ(platform.files.count(kPacket), 1u);
  // A netmail to the sysop at the board, with the report's text.
  const std::string& packet = platform.files[kPacket];
  // The header fields end with a zero byte, so the expected text is joined from pieces: a single
  // literal with zeros inside would stop at the first one. Sender and receiver share one address
  // because the board writes to itself.
  EXPECT_NE(packet.find(std::string("Sysop") + '\0' + "XFERVIEW" + '\0' + "RELAY REPORT" + '\0' +
                        "\x01INTL 21:1/101 21:1/101\r"),
            std::string::npos);
  // Lines inside a packet end with CR alone, unlike the CR LF of MSG.TXT.
  EXPECT_NE(packet.find("\r      17     messages were exported and\r      0      messages were imported\r"),
            std::string::npos);
  EXPECT_NE(platform.console.find("===> Posted the report as packet 2d282be8.pkt into /fido/in\n"), std::string::npos);
  EXPECT_NE(platform.files["NEWS.ASC"], "old ascii");  // the run went on to the screens
  // The serial was taken under the run's turn.
  const std::vector<std::string>& calls = platform.calls;
  // Both iterators point into the same list, so comparing them compares the order of the calls. A
  // lock that was never taken gives the end of the list and fails the check.
  const auto lock = std::find(calls.begin(), calls.end(), "lock /bbs/XFERVIEW.LCK");
  const auto serial = std::find(calls.begin(), calls.end(), "look /bbs/XFERVIEW.MID");
  EXPECT_LT(lock, serial);
}

TEST(ReportPost, APacketFolderThatCannotTakeItIsError26AndTheNewsFilesStay) {
  FakePlatform platform = Board();
  platform.folders.clear();
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "--packet", kFolder, "--address=21:1/101", "B.CFG"}), 1);
  const std::string message =
      "\n  XFERVIEW unable to post the report into the packet folder /fido/in:\n  it is missing.";
  EXPECT_NE(platform.console.find(message + "\n\n"), std::string::npos) << platform.console;
  EXPECT_NE(platform.files["/bbs/XFERVIEW.ERR"].find("\r\n  it is missing."), std::string::npos);
  // The report is posted before the screens are written, so a failed post must leave the news
  // files of the earlier run untouched.
  EXPECT_EQ(platform.files["NEWS.ASC"], "old ascii");
  EXPECT_EQ(platform.files["NEWS.ANS"], "old ansi");
}

// Refused before the configuration is read: the run reads nothing.
TEST(ReportPost, APacketWithoutItsAddressIsError23BeforeAnythingIsRead) {
  // The rows lack, in turn, any address, a complete one ("21:1" has no node number), and the area
  // that statistics need.
  const std::vector<std::vector<const char*>> runs = {
      {"/bbs/xferview", "--packet", kFolder, "B.CFG"},
      {"/bbs/xferview", "--packet", kFolder, "--address", "21:1", "B.CFG"},
      {"/bbs/xferview", "--stats", "H.CSV", "--packet", kFolder, "--address", "21:1/101"},
  };
  for (const std::vector<const char*>& run : runs) {
    FakePlatform platform = Board();
    EXPECT_EQ(RunWith(platform, run), 1);
    // Compares the message only up to the dashes, which leaves open which option it names.
    EXPECT_NE(platform.console.find("\n  XFERVIEW cannot take the option --"), std::string::npos) << platform.console;
    const std::vector<std::string>& calls = platform.calls;
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "open B.CFG"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "open H.CSV"), calls.end());
  }
}

TEST(ReportPost, StatisticsGoToTheEchoAndNothingIsPrinted) {
  // Starts without Board(), since statistics need the history file but no configuration or log.
  FakePlatform platform;
  platform.folders[kFolder] = kFolder;
  platform.files["H.CSV"] =
      "day,network,log_type,imported,exported,last_transfer,runs\r\n1994-01-02,MetroNet,PC,3,4,09:00,1\r\n"
      "1994-01-03,MetroNet,PC,0,17,14:05,1\r\n";
  EXPECT_EQ(RunWith(platform, {"/bbs/xferview", "--stats", "H.CSV", "--days=2", "--packet", kFolder, "--address",
                               "21:1/101", "--area", "METRO.STATS", "--to", "All"}),
            0);
  // The line that tells of a posted report must be absent here too.
  EXPECT_EQ(platform.console, "");
  ASSERT_EQ(platform.files.count(kPacket), 1u);
  const std::string& packet = platform.files[kPacket];
  // The AREA line directly after the subject marks echomail; the netmail above has its INTL line
  // in that place.
  EXPECT_NE(packet.find(std::string("All") + '\0' + "XFERVIEW" + '\0' +
                        "MetroNet statistics, 1994-01-02 to 1994-01-03" + '\0' + "AREA:METRO.STATS\r"),
            std::string::npos);
  // Comes from the second history row: 0 imported, 17 exported, last transfer at 14:05, one run.
  EXPECT_NE(packet.find("\r  Mon 1994-01-03         0        17  14:05     1\r"), std::string::npos);
  EXPECT_NE(packet.find("\r * Origin: XFERVIEW statistics (21:1/101)\r"), std::string::npos);
  // The serial kept is the one in the packet's name: 757607400 seconds, written in hexadecimal.
  EXPECT_EQ(platform.files["/bbs/XFERVIEW.MID"], "2d282be8\r\n");
}

}  // namespace
}  // namespace xferview
