// Whole runs whose writes fail as signals would have ended them: standard
// output into a pipe whose reader has gone (EPIPE, never SIGPIPE) and files
// past the file-size limit (EFBIG, never SIGXFSZ). Each is the error of its
// output, told, and the run's other files stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kWriteHigh812[] = "printf '812\\r\\n' > \"$2\"\n";
// Standard output is a FIFO whose only reader closed before xferview began;
// standard error goes to ERR.TXT.
constexpr char kGoneReader[] = "mkfifo GONE && exec 3<>GONE >GONE 3<&- 2>ERR.TXT \"$0\" \"$@\"";
constexpr char kBrokenPipe[] = "Broken pipe";
constexpr char kSummaryNotWritten[] = "\n *************** Unable to write JSON summary: -! *************\n";

// The signals that a UTI program finds ignored, as the kernel tells them.
constexpr char kTellIgnoredSignals[] = "grep '^SigIgn:' /proc/$$/status > IGNORED.TXT\ntouch IMPORT.RAN\n";

std::string ErrorEntry(const std::string& piece) { return ErrorLogEntry("14:20 on 01-03-94", piece); }

// Bit n-1 of the kernel's mask of ignored signals stands for signal n.
bool Ignores(const std::string& status_line, int signal_number) {
  const std::size_t colon = status_line.find(':');
  if (colon == std::string::npos) return false;
  const unsigned long long mask = std::stoull(status_line.substr(colon + 1), nullptr, 16);
  return ((mask >> (signal_number - 1)) & 1) != 0;
}

class WriteFailureRun : public ::testing::Test {
 protected:
  WriteFailureRun() {
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.MakeFolder("bin");
    board_.WriteProgram("bin/UTIHIGH.EXE", kWriteHigh812);
    board_.WriteProgram("bin/UTIIMPRT.EXE", kTellIgnoredSignals);
  }

  RunOptions Options(const std::vector<std::string>& wrapper) const {
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    options.wrapper = wrapper;
    return options;
  }

  // Today's bulletin as a run into plain files writes it.
  static std::pair<std::string, std::string> TodaysBulletin() {
    BoardFolder plain;
    plain.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    plain.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    EXPECT_EQ(plain.RunXferview({"/NI", "BOARD.CFG"}).exit_status, 0);
    return {plain.Read("NEWS.ASC"), plain.Read("NEWS.ANS")};
  }

  BoardFolder board_;
};

// The report is posted and the bulletin written whole; only the output
// whose reader has gone fails: the JSON summary is error 18, the console
// is the run's exit status 1, told on standard error.
TEST_F(WriteFailureRun, OutputToAGoneReaderIsTheErrorOfThatOutput) {
  const auto [ascii, ansi] = TodaysBulletin();
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string error_log;       // XFERVIEW.ERR after the run
    std::string standard_error;  // a part of it
  };
  const Case cases[] = {
      {"the summary of --json -",
       {"/F12", "--json", "-", "BOARD.CFG"},
       ErrorEntry(kSummaryNotWritten),
       kSummaryNotWritten},
      {"the console", {"/F12", "BOARD.CFG"}, "", std::string("xferview: standard output: ") + kBrokenPipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"NEWS.ASC", "NEWS.ANS", "XFERVIEW.ERR", "IMPORT.RAN", "IGNORED.TXT", "GONE"}) {
      std::remove(board_.PathOf(name).c_str());
    }
    const ProgramRun run = board_.RunXferview(c.arguments, Options({"sh", "-c", kGoneReader}));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(board_.Read("ERR.TXT").find(c.standard_error), std::string::npos) << board_.Read("ERR.TXT");
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), c.error_log);
    EXPECT_TRUE(board_.Exists("IMPORT.RAN"));  // the report was posted
    EXPECT_FALSE(board_.Exists("MSG.TXT"));
    EXPECT_EQ(board_.Read("NEWS.ASC"), ascii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), ansi);
  }
}

// What the run ignores, the UTI programs find at its default: they are
// other programs, which count on SIGPIPE to end them.
TEST_F(WriteFailureRun, UtiProgramsGetTheSignalsAtTheirDefault) {
  const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, Options({"sh", "-c", kGoneReader}));
  EXPECT_EQ(run.exit_status, 1);
  const std::string ignored = board_.Read("IGNORED.TXT");
  ASSERT_NE(ignored.find("SigIgn:"), std::string::npos) << ignored;
  EXPECT_FALSE(Ignores(ignored, SIGPIPE)) << ignored;
  EXPECT_FALSE(Ignores(ignored, SIGXFSZ)) << ignored;
}

// A history of many days, larger than the file-size limit below.
std::string LongHistory() {
  std::string history = "day,network,log_type,imported,exported,last_transfer,runs\r\n";
  for (int year = 1990; year <= 1993; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 28; ++day) {
        char row[64];
        std::snprintf(row, sizeof row, "%d-%02d-%02d,MetroNet,PC,%d,%d,06:14,1\r\n", year, month, day, day, month);
        history += row;
      }
    }
  }
  return history;
}

// Past the file-size limit a write fails with EFBIG: the file being written
// is the run's error, told and logged, its new file removed and its old
// one as it was; nothing after it is written.
TEST_F(WriteFailureRun, FilePastTheSizeLimitIsTheErrorOfThatFile) {
  const std::string history = LongHistory();
  // The page is larger than the news files: a limit between them lets the
  // news files be written and stops the page.
  BoardFolder plain;
  plain.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  plain.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  ASSERT_EQ(plain.RunXferview({"/NI", "--html", "PAGE.HTM", "BOARD.CFG"}).exit_status, 0);
  const std::size_t page_limit = std::max(plain.Read("NEWS.ASC").size(), plain.Read("NEWS.ANS").size()) + 512;
  ASSERT_GT(plain.Read("PAGE.HTM").size(), page_limit);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::size_t limit;
    std::string piece;  // of the message
  };
  const Case cases[] = {
      {"the history",
       {"/NI", "--history", "HISTORY.CSV", "BOARD.CFG"},
       history.size() / 2,
       "\n  XFERVIEW unable to update the history file HISTORY.CSV\n  It cannot be written: File too large."},
      {"the web page",
       {"/NI", "--html", "PAGE.HTM", "BOARD.CFG"},
       page_limit,
       "\n *************** Unable to write HTML page: PAGE.HTM! *************\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board_.Write("HISTORY.CSV", history);
    board_.Write("PAGE.HTM", "yesterday's page\r\n");
    for (const char* name : {"XFERVIEW.ERR", "NEWS.ASC", "NEWS.ANS"}) std::remove(board_.PathOf(name).c_str());
    const std::vector<std::string> before = board_.Names();
    const ProgramRun run =
        board_.RunXferview(c.arguments, Options({"prlimit", "--fsize=" + std::to_string(c.limit), "--"}));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.console.find(c.piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorEntry(c.piece));
    EXPECT_TRUE(board_.Read("HISTORY.CSV") == history);
    EXPECT_EQ(board_.Read("PAGE.HTM"), "yesterday's page\r\n");
    // Nothing is left beside the files: the error log, the locks and the
    // news files written before the failure are all that is new.
    for (const std::string& name : board_.Names()) {
      if (std::find(before.begin(), before.end(), name) != before.end()) continue;
      EXPECT_TRUE(name == "XFERVIEW.ERR" || name == "XFERVIEW.LCK" || name == "HISTORY.CSV.lock" ||
                  name == "NEWS.ASC" || name == "NEWS.ANS")
          << name << " left behind";
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
