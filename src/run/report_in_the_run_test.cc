// The steps of report/ in a whole run: the report message after the log
// reader, the history before the screens, and how the run order shows and
// logs what they return when they fail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "platform/fake_platform.h"
#include "report/post_report_message.h"
#include "run/run_order.h"

namespace xferview {
namespace {

constexpr char kMessageFile[] = "/bbs/MSG.TXT";
constexpr char kHighNumberFile[] = "/bbs/UTIHIGH.NUM";
constexpr char kErrorLog[] = "/bbs/XFERVIEW.ERR";

// Lines 1 to 3 of a relay report.
constexpr char kRelayAddress[] =
    "SYSOP\r\n"
    "XFERVIEW\r\n"
    "RELAY REPORT\r\n";

// Lines 1 to 11 of a relay report numbered 813, made on 01-03-94 at 14:30.
const std::string kRelayHeader813 = std::string(kRelayAddress) +
                                    "813\r\n"
                                    "0\r\n"
                                    "01-03-94\r\n"
                                    "2:30pm\r\n"
                                    "PRIVATE\r\n"
                                    "N\r\n"
                                    "N\r\n"
                                    "TEXT:\r\n";

constexpr char kCollecting[] = "===> Collecting high message number from forum number 12\n";
constexpr char kProgressLines813[] =
    "===> Collecting high message number from forum number 12\n"
    "===> Importing message number 813 \n";

// The last progress line before the report and the history.
constexpr char kLogRead[] = "===> Collecting information from MAIL.LOG\n";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An entry of the error log of a run whose last transfer was at 09:15:
// the header, then `piece`, every line end CR LF.
std::string ErrorLogEntry(const std::string& piece) {
  std::string entry = "\nXFERVIEW Error occurred 09:15 on 01-03-94" + piece;
  for (std::size_t at = 0; (at = entry.find('\n', at)) != std::string::npos; at += 2) entry.insert(at, "\r");
  return entry;
}

// Run control posts the report after the log reader, outside display mode
// and unless /NI was given.
class ReportInTheRunTest : public ::testing::Test {
 protected:
  ReportInTheRunTest() {
    platform_.files["BOARD.CFG"] =
        "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
    platform_.children[kUtiHighProgram] = [](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      platform.files[child.arguments.at(2)] = "812\r\n";
      return 0;
    };
    platform_.children[kUtiImportProgram] = [this](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      imported_ = platform.files[child.arguments.at(2)];
      return 0;
    };
  }

  int Run(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "/bbs/xferview");
    arguments.push_back(nullptr);
    return RunXferview(platform_, static_cast<int>(arguments.size()) - 1, arguments.data());
  }

  FakePlatform platform_;
  std::string imported_;
};

// A type PC log of Monday, January 3, 1994 with one export run.
constexpr char kExportLog[] =
    "01-03-94  09:15 Export to hub\r\n"
    "  4 messages sent to 1:234/5\r\n"
    "  Messages Exported ...... 4\r\n"
    "  EXPORT Facility Done\r\n";

TEST_F(ReportInTheRunTest, TodaysTransferIsReported) {
  platform_.files["MAIL.LOG"] = kExportLog;
  EXPECT_EQ(Run({"/F12", "/NS", "BOARD.CFG"}), kExitSuccess);
  EXPECT_EQ(imported_, kRelayHeader813 +
                           "  XFERVIEW has found that:\r\n"
                           "      4      messages were exported and\r\n"
                           "      0      messages were imported\r\n"
                           "  to/from MetroNet today.\r\n"
                           "\r\n"
                           "  The following messages also appeared in MAIL.LOG:\r\n"
                           "  4 messages sent to 1:234/5\r\n"
                           "\r\n");
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", "12", "/bbs/MSG.TXT"}));
  EXPECT_EQ(platform_.files.count(kMessageFile), 0u);
  EXPECT_NE(platform_.console.find(std::string("===> Collecting information from MAIL.LOG\n") + kProgressLines813 +
                                   "\n\n\n\n  XFERVIEW complete.\n"),
            std::string::npos);
}

// The midnight run: yesterday's transfer is found through /D-1, and the
// report carries the date and time of the clock.
TEST_F(ReportInTheRunTest, YesterdaysTransferIsReportedAtTheClocksTime) {
  platform_.clock = {1994, 1, 4, 2, 0, 5};
  platform_.files["MAIL.LOG"] = kExportLog;
  EXPECT_EQ(Run({"/F12", "/NS", "/d-1", "BOARD.CFG"}), kExitSuccess);
  const std::string header =
      std::string(kRelayAddress) + "813\r\n0\r\n01-04-94\r\n12:05am\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n";
  EXPECT_EQ(imported_.substr(0, header.size()), header);
  EXPECT_NE(imported_.find("      4      messages were exported and\r\n"), std::string::npos);
  EXPECT_FALSE(platform_.files.count(kErrorLog));  // the transfer was found
}

TEST_F(ReportInTheRunTest, ReportIsPostedWhenTodaysTransferIsMissing) {
  platform_.files["MAIL.LOG"] = "01-02-94  14:05 Export to hub\r\n";
  EXPECT_EQ(Run({"/NS", "BOARD.CFG"}), kExitSuccess);
  EXPECT_NE(imported_.find("\r\n                 -- NONE FOUND --\r\n"), std::string::npos);
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  EXPECT_EQ(platform_.child_runs[0].arguments, (std::vector<std::string>{"UTIHIGH.EXE", "0", "/bbs/UTIHIGH.NUM"}));
}

TEST_F(ReportInTheRunTest, DisplayModeAndNoImportPostNothing) {
  struct Case {
    const char* comment;
    std::vector<const char*> arguments;
  };
  const Case cases[] = {
      {"/NI", {"/NI", "/NS", "BOARD.CFG"}},
      {"/ni in small letters", {"/ni", "/NS", "BOARD.CFG"}},
      {"display mode", {"/3", "/NS", "BOARD.CFG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    platform_.files.erase(kErrorLog);
    platform_.files["MAIL.LOG"] = kExportLog;
    platform_.child_runs.clear();
    EXPECT_EQ(Run(c.arguments), kExitSuccess);
    EXPECT_TRUE(platform_.child_runs.empty());
    EXPECT_EQ(platform_.files.count(kMessageFile), 0u);
    EXPECT_EQ(platform_.files.count(kHighNumberFile), 0u);
    EXPECT_EQ(platform_.files.size(), 2u);  // the configuration and the log alone
  }
}

// Every failure of the report ends the run with exit status 1: its message
// follows the progress lines so far on the console, and is logged with the
// transfer stamp.
TEST_F(ReportInTheRunTest, FailuresOfTheReportAreShownAndLogged) {
  struct Case {
    const char* comment;
    std::optional<int> high_status;    // nothing: UTIHIGH.EXE is missing
    const char* high_number_written;   // nullptr: UTIHIGH.EXE writes no file
    std::optional<int> import_status;  // nothing: UTIIMPRT.EXE is missing
    const char* fault;                 // a call of the fake platform that fails, or ""
    const char* console;               // the report's lines before the message
    const char* piece;                 // in the console and in the error log
  };
  const Case cases[] = {
      {"MSG.TXT cannot be created", 0, "812\r\n", 0, "open /bbs/MSG.TXT", "",
       "\n  XFERVIEW unable to open /bbs/\\MSG.TXT"},
      {"UTIHIGH.EXE cannot be run", std::nullopt, nullptr, 0, "", kCollecting,
       "\n  UTI unable to open text file, check UTI for proper operation"},
      {"UTIHIGH.EXE fails, leaving its file", 7, "812\r\n", 0, "", kCollecting,
       "\n  An unknown UTIHIGH error #7 has occurred. "},
      {"UTIHIGH.EXE ended by Ctrl-C", 256, nullptr, 0, "", kCollecting,
       "\n  An unknown UTIHIGH error #256 has occurred. "},
      {"UTIHIGH.EXE ended by another signal", 512, nullptr, 0, "", kCollecting,
       "\n  An unknown UTIHIGH error #512 has occurred. "},
      {"UTIHIGH.NUM cannot be opened", 0, nullptr, 0, "", kCollecting,
       "\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM"},
      {"UTIHIGH.NUM of an earlier run cannot be deleted", 0, "812\r\n", 0, "delete /bbs/UTIHIGH.NUM", kCollecting,
       "\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM"},
      {"UTIIMPRT.EXE cannot be run", 0, "812\r\n", std::nullopt, "", kProgressLines813,
       "\n  UTI unable to open text file, check UTI for proper operation"},
      {"UTIIMPRT.EXE ends with 3", 0, "812\r\n", 3, "", kProgressLines813,
       "\n  An unknown UTIIMPRT error #3 has occurred."},
      {"the address lines of MSG.TXT are lost", 0, "812\r\n", 0, "write /bbs/MSG.TXT", "",
       "\n  XFERVIEW unable to open /bbs/\\MSG.TXT"},
      {"MSG.TXT cannot be closed", 0, "812\r\n", 0, "finish /bbs/MSG.TXT", kCollecting,
       "\n  XFERVIEW unable to open /bbs/\\MSG.TXT"},
      // The first line is longer than the fake's first read.
      {"the first line of UTIHIGH.NUM cannot be read", 0, "812 in forum 12\r\n", 0, "read /bbs/UTIHIGH.NUM",
       kCollecting, "\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    platform_.files.erase(kErrorLog);
    platform_.files.erase(kMessageFile);
    platform_.files.erase(kHighNumberFile);
    platform_.files["MAIL.LOG"] = kExportLog;
    platform_.console.clear();
    platform_.children.clear();
    platform_.faults.clear();
    if (c.fault[0] != '\0') platform_.faults.insert(c.fault);
    if (c.high_status) {
      const int status = *c.high_status;
      const char* written = c.high_number_written;
      platform_.children[kUtiHighProgram] = [status, written](FakePlatform& platform,
                                                              const FakePlatform::ChildRun& child) {
        if (written != nullptr) platform.files[child.arguments.at(2)] = written;
        return status;
      };
    }
    if (c.import_status) {
      const int status = *c.import_status;
      platform_.children[kUtiImportProgram] = [status](FakePlatform&, const FakePlatform::ChildRun&) { return status; };
    }
    EXPECT_EQ(Run({"/F12", "/NS", "BOARD.CFG"}), kExitFailure);
    EXPECT_TRUE(EndsWith(platform_.console, std::string(kLogRead) + c.console + c.piece + "\n\n")) << platform_.console;
    EXPECT_EQ(platform_.files[kErrorLog], ErrorLogEntry(c.piece));
  }
}

// Error 12's text stays as it was; standard error names the program that
// could not be run and the PATH along which it was looked for.
TEST_F(ReportInTheRunTest, ErrorTwelveNamesTheProgramAndThePathOnStandardError) {
  const std::string kNotRun = " was not found in the current directory or along PATH, or could not be started; ";
  platform_.files["MAIL.LOG"] = kExportLog;
  platform_.environment["PATH"] = "/usr/libexec/xferview:/usr/bin:/bin";
  platform_.children.clear();
  EXPECT_EQ(Run({"/F12", "/NS", "BOARD.CFG"}), kExitFailure);
  EXPECT_EQ(platform_.standard_error, "xferview: UTIHIGH.EXE" + kNotRun + "PATH=/usr/libexec/xferview:/usr/bin:/bin\n");
  EXPECT_TRUE(EndsWith(platform_.console, "\n  UTI unable to open text file, check UTI for proper operation\n\n"));

  platform_.standard_error.clear();
  platform_.environment.erase("PATH");
  platform_.children[kUtiHighProgram] = [](FakePlatform& platform, const FakePlatform::ChildRun& child) {
    platform.files[child.arguments.at(2)] = "812\r\n";
    return 0;
  };
  EXPECT_EQ(Run({"/F12", "/NS", "BOARD.CFG"}), kExitFailure);
  EXPECT_EQ(platform_.standard_error,
            "xferview: UTIIMPRT.EXE" + kNotRun + "PATH is not set (the system's own search path)\n");
}

// A history file that cannot be read or replaced is error 21, shown and
// logged with its reason; the old file stays.
TEST_F(ReportInTheRunTest, AHistoryThatCannotBeUpdatedIsShownAndLogged) {
  constexpr char kHistory[] = "/bbs/HISTORY.CSV";
  const std::string before =
      "day,network,log_type,imported,exported,last_transfer,runs\r\n1994-01-02,MetroNet,PC,5,6,22:00,1\r\n";
  const std::string first_line = "\n  XFERVIEW unable to update the history file /bbs/HISTORY.CSV";
  const std::pair<const char*, const char*> cases[] = {
      {"open", "\n  It cannot be opened: Input/output error."},
      {"read", "\n  It cannot be read."},
      {"write", "\n  It cannot be written: Input/output error."},
      {"finish", "\n  It cannot be written: Input/output error."},
      {"commit", "\n  It cannot be written."},
      {"sync-folder", "\n  It cannot be written."},
      {"lock", "\n  Its lock file HISTORY.CSV.lock was not had: Input/output error."},
  };
  for (const auto& [fault, reason] : cases) {
    SCOPED_TRACE(fault);
    const std::string piece = first_line + reason;
    const std::string faulty = std::string(fault) == "lock" ? std::string(kHistory) + ".lock" : kHistory;
    platform_.files.erase(kErrorLog);
    platform_.files["MAIL.LOG"] = kExportLog;
    platform_.files[kHistory] = before;
    platform_.console.clear();
    platform_.faults = {std::string(fault) + " " + faulty};
    EXPECT_EQ(Run({"/NI", "/NS", "--history", kHistory, "BOARD.CFG"}), kExitFailure);
    EXPECT_TRUE(EndsWith(platform_.console, std::string(kLogRead) + piece + "\n\n")) << platform_.console;
    EXPECT_EQ(platform_.files[kErrorLog], ErrorLogEntry(piece));
    // The new file is in place after a failed sync of its folder, but its
    // name may not survive a crash.
    if (fault != std::string("sync-folder")) {
      EXPECT_EQ(platform_.files[kHistory], before);
    }
  }
}

}  // namespace
}  // namespace xferview
