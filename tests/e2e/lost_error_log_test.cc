// Whole runs whose error log cannot be written (XFERVIEW.ERR is a folder):
// the console is byte for byte that of the same run on a working error
// log, with one line of its own for each entry that was lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

struct LostCase {
  const char* name;
  const char* log_day;  // the day of the board's log, as type PC writes it
  std::vector<std::string> arguments;
  // The lines that tell a lost entry, in the order of the entries; each
  // is "<before>  The error log <path> was not written: it is not a
  // regular file.<after>", <before> and <after> as given.
  std::vector<std::pair<std::string, std::string>> told;
};

// The program directory's error log as the run names it.
std::string ErrorLogOf(const BoardFolder& board) { return board.path() + "/XFERVIEW.ERR"; }

class LostErrorLog : public testing::TestWithParam<LostCase> {};

TEST_P(LostErrorLog, ConsoleIsThatOfAWorkingErrorLogAndOneLinePerLostEntry) {
  const LostCase& c = GetParam();
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf(c.log_day));
  // No UTI program anywhere on PATH: the report fails with error 12.
  RunOptions options;
  options.keep_path = false;
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" 2>ERR.TXT"};

  const ProgramRun working = board.RunXferview(c.arguments, options);
  ASSERT_EQ(working.exit_status, 1) << working.console;
  ASSERT_TRUE(board.Exists("XFERVIEW.ERR"));
  const std::string working_standard_error = board.Read("ERR.TXT");

  std::remove(board.PathOf("XFERVIEW.ERR").c_str());
  std::remove(board.PathOf("MSG.TXT").c_str());
  board.MakeFolder("XFERVIEW.ERR");
  const ProgramRun lost = board.RunXferview(c.arguments, options);
  EXPECT_EQ(lost.exit_status, 1) << lost.console;

  const std::string line = "  The error log " + ErrorLogOf(board) + " was not written: it is not a regular file.";
  std::string without_told = lost.console;
  std::string standard_error_without_told = board.Read("ERR.TXT");
  const std::string told_on_standard_error =
      "xferview: the error log " + ErrorLogOf(board) + " was not written: it is not a regular file\n";
  for (const auto& [before, after] : c.told) {
    const std::string told = before + line + after;
    const std::size_t at = without_told.find(told);
    ASSERT_NE(at, std::string::npos) << "no line: " << told << "\nin:\n" << lost.console;
    without_told.erase(at, told.size());
    const std::size_t told_at = standard_error_without_told.find(told_on_standard_error);
    ASSERT_NE(told_at, std::string::npos) << standard_error_without_told;
    standard_error_without_told.erase(told_at, told_on_standard_error.size());
  }
  EXPECT_EQ(without_told, working.console);
  EXPECT_EQ(Occurrences(lost.console, "Screen display aborted"),
            Occurrences(working.console, "Screen display aborted"));
  EXPECT_EQ(standard_error_without_told, working_standard_error);
}

const LostCase kLostCases[] = {
    // The note of code 15, then error 12: the note's line stands between
    // the reader's report and the report's progress line; the error's line
    // follows its message, before the line end of every error.
    {"NothingTodayThenAFatalError", "12-31-93", {"/NS", "BOARD.CFG"}, {{"", "\n"}, {"\n", ""}}},
    // Error 12 alone, after a log of today.
    {"FatalErrorAlone", "01-03-94", {"/NS", "BOARD.CFG"}, {{"\n", ""}}},
};

std::string CaseName(const testing::TestParamInfo<LostCase>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(WholeRun, LostErrorLog, testing::ValuesIn(kLostCases), CaseName);

}  // namespace
}  // namespace xferview_e2e
