#include "run/run_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/fake_run.h"

namespace xferview {
namespace {

// The banner in code page 437 bytes: ╔ 0xC9, ═ 0xCD, ╗ 0xBB, ║ 0xBA,
// ╚ 0xC8, ╝ 0xBC.
const std::string kRule(36, '\xCD');
const std::string kBanner = "                   \xC9" + kRule + "\xBB\n" +
                            "                   \xBA            XFERVIEW v3.5           \xBA\n" +
                            "                   \xBA     Xferview Screen Generator      \xBA\n" +
                            "                   \xC8" + kRule + "\xBC\n";

constexpr char kUsageStart[] = "\n  ************* INCORRECT SYNTAX! ****************";
constexpr char kUsageEnd[] = "\n                                 be imported to\n\n";

int RunWith(FakePlatform& platform, std::vector<const char*> argv) {
  return RunXferview(platform, static_cast<int>(argv.size()), argv.data());
}

TEST(RunOrder, BannerAfterTheClearedConsole) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE"}), 1);
  EXPECT_EQ(platform.console_clears, 1);
  EXPECT_EQ(platform.console.substr(0, kBanner.size()), kBanner);
  EXPECT_EQ(kBanner.size(), 4 * (19 + 38 + 1));  // each line 19 blanks and a box of 38
}

TEST(RunOrder, NoArgumentIsTheUsageText) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE"}), 1);
  const std::string& console = platform.console;
  EXPECT_EQ(console.substr(kBanner.size(), sizeof kUsageStart - 1), kUsageStart);
  EXPECT_EQ(console.substr(console.size() - (sizeof kUsageEnd - 1)), kUsageEnd);
  EXPECT_EQ(platform.files["D:\\BBS\\XFERVIEW.ERR"], "\r\nXFERVIEW Error occurred ");
}

TEST(RunOrder, FirstArgumentBeginningWithQuestionMarkIsTheUsageText) {
  for (const char* first : {"?", "?x", "?NS"}) {
    FakePlatform platform;
    EXPECT_EQ(RunWith(platform, {"xferview", first, "B.CFG"}), 1);
    EXPECT_EQ(platform.console.substr(kBanner.size(), sizeof kUsageStart - 1), kUsageStart) << first;
    EXPECT_EQ(platform.files["XFERVIEW.ERR"], "\r\nXFERVIEW Error occurred ");
  }
}

TEST(RunOrder, QuestionMarkAfterAPathIsThePath) {
  FakePlatform platform;
  EXPECT_EQ(RunWith(platform, {"xferview", "CFG1", "?"}), 1);
  EXPECT_EQ(platform.console.substr(kBanner.size()),
            "\n *************** Unable to open config file: ?! *********\n\n\n");
}

TEST(RunOrder, OldDosIsErrorNineLoggedInTheCurrentDirectory) {
  FakePlatform platform;
  platform.dos_version = {2, 11};
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "B.CFG"}), 1);
  EXPECT_EQ(platform.console, kBanner + "\n  XFERVIEW requires at least version 3.0 or higher of DOS\n\n");
  EXPECT_EQ(platform.files.size(), 1u);
  EXPECT_EQ(platform.files["XFERVIEW.ERR"],
            "\r\nXFERVIEW Error occurred \r\n  XFERVIEW requires at least version 3.0 or higher of DOS");
}

TEST(RunOrder, DosThreeIsEnough) {
  FakePlatform platform;
  platform.dos_version = {3, 0};
  EXPECT_EQ(RunWith(platform, {"xferview", "/3"}), 1);  // goes on to error 2
  EXPECT_EQ(platform.console, kBanner + "\n *************** Unable to open config file: ! *********\n\n\n");
  EXPECT_TRUE(platform.files.empty());  // display mode: nothing logged
}

const char kPcLog[] =
    "01-03-94  14:05 Export to hub\r\n"
    "  Messages Exported ...... 17\r\n"
    "  EXPORT Facility Done\r\n";

std::string Configuration(const std::string& log_path) {
  return "; board\r\nreserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\n" + log_path +
         "\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
}

TEST(RunOrder, WholeRunEndsWithTheClosingLine) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "/NI", "/NS", "B.CFG"}), 0);
  EXPECT_EQ(platform.console, kBanner +
                                  "\n===>  Collecting configuration information from B.CFG\n"
                                  "===> Collecting information from MAIL.LOG\n"
                                  "\n\n\n\n  XFERVIEW complete.\n");
  EXPECT_EQ(platform.files.count("D:\\BBS\\XFERVIEW.ERR"), 0u);
}

TEST(RunOrder, MissingLogIsErrorEightAfterTheProgressLine) {
  FakePlatform platform;
  platform.files["B.CFG"] = Configuration("NONE.LOG");
  EXPECT_EQ(RunWith(platform, {"D:\\BBS\\XFERVIEW.EXE", "/NI", "B.CFG"}), 1);
  EXPECT_EQ(platform.console.substr(kBanner.size()),
            "\n===>  Collecting configuration information from B.CFG\n"
            "===> Collecting information from NONE.LOG\n"
            "\n  An error has occurred in processing the log file that"
            "\n  you have specified in your configuration file.  Please ensure"
            "\n  you have the correct path\\filename and that the file has"
            "\n  been corrupted."
            "\n\n");
  EXPECT_EQ(platform.files["D:\\BBS\\XFERVIEW.ERR"].rfind("\r\nXFERVIEW Error occurred \r\n  An error has", 0), 0u);
}

TEST(RunOrder, NothingTodayGoesOnToTheClosingLine) {
  FakePlatform platform;
  platform.clock = {1994, 1, 4, 2, 8, 0};
  platform.files["B.CFG"] = Configuration("MAIL.LOG");
  platform.files["MAIL.LOG"] = kPcLog;
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 0);
  const std::string& console = platform.console;
  EXPECT_NE(console.find("\n==>      Today's date not found in MAIL.LOG.\n\n\n\n\n  XFERVIEW complete.\n"),
            std::string::npos);
  EXPECT_EQ(platform.files["XFERVIEW.ERR"].rfind("\r\nXFERVIEW Error occurred \r\n==>  Screen display", 0), 0u);
}

}  // namespace
}  // namespace xferview
