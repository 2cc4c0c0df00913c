// The note of code 15 in whole runs: the run order writes it to the error
// log at once after a reader that did not find today's transfer, outside
// display mode, and the run goes on to its closing line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_order.h"

namespace xferview {
namespace {

constexpr char kLogPath[] = "C:\\MAIL\\MAIL.LOG";
constexpr char kErrorLog[] = "XFERVIEW.ERR";
constexpr char kHeader[] = "\r\nXFERVIEW Error occurred ";
constexpr char kNothingTodayEntry[] =
    "\r\n==>  Screen display aborted due to following possible causes:"
    "\r\n==>      Communication Error reported in C:\\MAIL\\MAIL.LOG."
    "\r\n==>      Today's date not found in C:\\MAIL\\MAIL.LOG."
    "\r\n==>      /NS switch used on command line.";
// What the reader prints when today's transfer is missing, then the
// closing line of the run.
constexpr char kReportToTheEnd[] =
    "\n==>  Screen display aborted due to following possible causes:"
    "\n==>      Communication Error reported in C:\\MAIL\\MAIL.LOG."
    "\n==>      /NS switch used on command line."
    "\n==>      Today's date not found in C:\\MAIL\\MAIL.LOG.\n"
    "\n\n\n\n  XFERVIEW complete.\n";
constexpr char kClosingLine[] = "\n\n\n\n  XFERVIEW complete.\n";

// A board whose configuration names `type_line` on line 3 and the log at
// kLogPath, which holds `log`.
void SetUpBoard(FakePlatform& platform, const std::string& type_line, const std::string& log) {
  platform.files["B.CFG"] = "reserved\r\nreserved\r\n" + type_line +
                            "\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\n" + kLogPath +
                            "\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
  platform.files[kLogPath] = log;
}

int RunWith(FakePlatform& platform, std::vector<const char*> argv) {
  return RunXferview(platform, static_cast<int>(argv.size()), argv.data());
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The worked example of type PC: an export run at 14:05 and an import run
// at 14:20, whose line 7 may be an error.
std::string PcLog(const std::string& line7 = "  File Received: 0105ABCD.MO1\r\n") {
  return std::string("* XMAIL 1.00 started\r\n") +
         "01-03-94  14:05 Export to hub\r\n"
         "  3 messages sent to 1:234/5\r\n"
         "  Messages Exported ...... 17\r\n"
         "  EXPORT Facility Done\r\n"
         "01-03-94  14:20 Import from hub\r\n" +
         line7 +
         "  Messages Imported ...... 9\r\n"
         "  IMPORT Facility Done\r\n";
}

TEST(NothingToday, EveryReaderThatFindsNothingIsNotedOnce) {
  const struct {
    const char* type_line;
    bool names_communication_error;  // in the reader's report on the console
  } cases[] = {
      {"T", true}, {"PC", true}, {"R", false}, {"P", true}, {"G NORTH", true},
      {"I", true}, {"S", true},  {"H", true},  {"C", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type_line);
    FakePlatform platform;
    SetUpBoard(platform, c.type_line, "");  // an empty log: nothing of today
    EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 0);
    EXPECT_EQ(platform.files[kErrorLog], std::string(kHeader) + kNothingTodayEntry);
    std::string report = kReportToTheEnd;
    if (!c.names_communication_error) {
      const std::string line = "\n==>      Communication Error reported in C:\\MAIL\\MAIL.LOG.";
      report.erase(report.find(line), line.size());
    }
    EXPECT_TRUE(EndsWith(platform.console, report)) << platform.console;
  }
}

TEST(NothingToday, NoDateOfTodayIsNotedWithoutAStamp) {
  FakePlatform platform;
  platform.clock = {1994, 1, 4, 2, 9, 0};  // the next morning
  SetUpBoard(platform, "PC", PcLog());
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 0);
  EXPECT_EQ(platform.files[kErrorLog], std::string(kHeader) + kNothingTodayEntry);
  EXPECT_TRUE(EndsWith(platform.console, kReportToTheEnd)) << platform.console;
}

// An error in today's import run is a failed transfer: the header of the
// note carries the stamp that the reader set.
TEST(NothingToday, TheHeaderCarriesTheStampOfTheFailedTransfer) {
  FakePlatform platform;
  SetUpBoard(platform, "PC", PcLog("  ERROR 3: bad packet 0105ABCD.MO1\r\n"));
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 0);
  EXPECT_EQ(platform.files[kErrorLog], std::string(kHeader) + "14:20 on 01-03-94" + kNothingTodayEntry);
  EXPECT_TRUE(EndsWith(platform.console, kReportToTheEnd)) << platform.console;
}

TEST(NothingToday, ATransferOfTodayIsNotNoted) {
  FakePlatform platform;
  SetUpBoard(platform, "PC", PcLog());
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "/NS", "B.CFG"}), 0);
  EXPECT_EQ(platform.files.count(kErrorLog), 0u);
  EXPECT_TRUE(
      EndsWith(platform.console, std::string("===> Collecting information from C:\\MAIL\\MAIL.LOG\n") + kClosingLine))
      << platform.console;
}

TEST(NothingToday, DisplayModePrintsTheReportAndNotesNothing) {
  FakePlatform platform;
  SetUpBoard(platform, "PC", "01-02-94  14:05 Export\n");
  EXPECT_EQ(RunWith(platform, {"xferview", "/1", "B.CFG"}), 0);
  EXPECT_EQ(platform.files.count(kErrorLog), 0u);
  EXPECT_TRUE(EndsWith(platform.console, kReportToTheEnd)) << platform.console;
}

// A note that the error log cannot take is not shown again: one line of
// its own after the reader's report tells the lost entry, and the run,
// which goes on, fails at its end.
TEST(NothingToday, ANoteTheErrorLogCannotTakeFollowsTheReport) {
  FakePlatform platform;
  SetUpBoard(platform, "PC", "");
  platform.faults = {std::string("open ") + kErrorLog};
  EXPECT_EQ(RunWith(platform, {"xferview", "/NI", "B.CFG"}), 1);
  const std::string report = kReportToTheEnd;
  const std::string expected = report.substr(0, report.size() - (sizeof kClosingLine - 1)) +
                               "  The error log XFERVIEW.ERR was not written: Input/output error.\n" + kClosingLine;
  EXPECT_TRUE(EndsWith(platform.console, expected)) << platform.console;
  EXPECT_EQ(platform.standard_error, "xferview: the error log XFERVIEW.ERR was not written: Input/output error\n");
  EXPECT_EQ(platform.files.count(kErrorLog), 0u);
}

}  // namespace
}  // namespace xferview
