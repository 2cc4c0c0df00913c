// --dry-run on the real program: the whole run, and not one file of the
// board changed, made or removed (compared as a listing of every file with
// its kind, size, mode, times and bytes); what would be written is told,
// with the sizes that the real run then writes and the report's text that
// it then posts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// Every entry under the board folder: its kind, size, mode, times and,
// for a file, its bytes, by path. (The folder's own times are the test's:
// each run's standard input is a file in it.)
std::map<std::string, std::string> Listing(const BoardFolder& board) {
  std::map<std::string, std::string> listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.path())) {
    const std::string path = entry.path().string();
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    std::string line = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                       std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
                       std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
    const std::string name = path.substr(board.path().size() + 1);
    if (S_ISREG(info.st_mode)) line += "\n" + board.Read(name);
    listing[name] = line;
  }
  return listing;
}

// The clock frozen two days ahead of the real one, so that a temporary
// file of a killed run, made now, is more than a day old to the run.
std::string TwoDaysAhead() {
  const std::time_t ahead = std::time(nullptr) + 2 * 24 * 60 * 60;
  std::tm local{};
  localtime_r(&ahead, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The size that the dry run told for `path`, or -1.
long ToldSize(const std::string& console, const std::string& path) {
  const std::string told = "===> Dry run: would write " + path + " (";
  const std::size_t at = console.find(told);
  return at == std::string::npos ? -1 : std::stol(console.substr(at + told.size()));
}

class DryRun : public ::testing::Test {
 protected:
  DryRun() {
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("NOLOG.CFG", Configuration("PC", "1", "A", "NONE.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.Write("NEWS.ASC", "yesterday's bulletin\r\n");
    board_.Write("NEWS.ANS", "\x1b[0myesterday's colours\r\n");
    board_.Write("XFERVIEW.ERR", "\r\nXFERVIEW Error occurred ");
    board_.Write("UTIHIGH.NUM", "77\r\n");              // left by an earlier run
    board_.Write("NEWS.ASC.AbC123", "killed run\r\n");  // the replacement of a killed run
    board_.Write("H.CSV",
                 "day,network,log_type,imported,exported,last_transfer,runs\r\n"
                 "1994-01-02,MetroNet,PC,5,6,06:10,1\r\n");
    board_.MakeFolder("www");
    board_.Write("www/S.JSN", "{}\n");
    board_.MakeFolder("bin");
    // Stand-ins that leave a trace in the board when they run.
    board_.WriteProgram("bin/UTIHIGH.EXE", "touch HIGH.RAN\nprintf '0\\r\\n' > \"$2\"\n");
    board_.WriteProgram("bin/UTIIMPRT.EXE", "cp \"$2\" IMPORTED.TXT\n");
    options_.clock = TwoDaysAhead();
    options_.environment = {"NO_FAKE_STAT=1"};  // the files' own times, as the clean-up sees them
    options_.path_front = {board_.PathOf("bin")};
  }

  BoardFolder board_;
  RunOptions options_;
  const std::vector<std::string> arguments_ = {"/F12",      "/D1994-01-03", "--html", "www/P.HTM", "--json",
                                               "www/S.JSN", "--history",    "H.CSV",  "BOARD.CFG"};
};

TEST_F(DryRun, WritesNothingAndTellsWhatTheRunWouldWrite) {
  const std::map<std::string, std::string> before = Listing(board_);
  std::vector<std::string> dry = arguments_;
  dry.insert(dry.begin() + 1, "--dry-run");
  const ProgramRun run = board_.RunXferview(dry, options_);
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_NE(run.console.find("\n  XFERVIEW complete.\n"), std::string::npos) << run.console;

  // Standard output the summary alone, as Python reads it.
  const ProgramRun json =
      board_.RunXferview({"--dry-run", "/NI", "--json", "-", "/D1994-01-03", "BOARD.CFG"}, options_);
  EXPECT_EQ(json.exit_status, 0);

  // An error is shown, and its entry of the error log told, not written.
  const ProgramRun failed = board_.RunXferview({"--dry-run", "NOLOG.CFG"}, options_);
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_NE(failed.console.find("\n  been corrupted.\n===> Dry run: would append "), std::string::npos)
      << failed.console;

  EXPECT_EQ(Listing(board_), before);

  board_.Write("READ.JSON", json.console);
  const CommandResult read = RunCommand(
      {"python3", "-c", "import json, sys; s = json.load(open(sys.argv[1])); print(s['error_code'], s['imported'])",
       board_.PathOf("READ.JSON")});
  EXPECT_EQ(read.output, "0 9\n") << json.console;

  // The real run writes the sizes told, posts the text shown, deletes the
  // old UTIHIGH.NUM and cleans up the killed run's file.
  const ProgramRun real = board_.RunXferview(arguments_, options_);
  ASSERT_EQ(real.exit_status, 0) << real.console;
  for (const std::string path : {"NEWS.ASC", "NEWS.ANS", "www/P.HTM", "www/S.JSN", "H.CSV"}) {
    EXPECT_EQ(ToldSize(run.console, path), static_cast<long>(board_.Read(path).size())) << path;
  }
  std::string posted = board_.Read("IMPORTED.TXT");
  for (std::size_t at; (at = posted.find("\r\n")) != std::string::npos;) posted.erase(at, 1);
  EXPECT_NE(run.console.find("MSG.TXT (" + std::to_string(board_.Read("IMPORTED.TXT").size()) +
                             " bytes), the report:\n" + posted + "===> Importing message number 1 \n"),
            std::string::npos)
      << run.console << posted;
  EXPECT_NE(run.console.find("===> Dry run: would delete " + board_.path() + "/UTIHIGH.NUM\n"), std::string::npos);
  EXPECT_NE(run.console.find("===> Dry run: not run: UTIIMPRT.EXE 12 " + board_.path() + "/MSG.TXT\n"),
            std::string::npos);
  EXPECT_FALSE(board_.Exists("NEWS.ASC.AbC123"));
}

}  // namespace
}  // namespace xferview_e2e
