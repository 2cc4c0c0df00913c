// The summary of --json is written by every run that got past the log
// reader: one that a later step failed names that step's error, one that
// the sysop left in display mode names none. Its folder is synced after its
// rename, and a sync that fails is error 18.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "row_names.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// The members that tell how the run went, one a line as the summary has
// them: the error code, whether today's transfer was found, and how many
// news files the run wrote (the summary of such a run is read by Python in
// json_summary_test.cc).
std::string OutcomeOf(const BoardFolder& board, const std::string& name) {
  const std::string summary = board.Read(name);
  std::string outcome;
  for (const char* member : {"\n  \"error_code\": ", "\n  \"transfer_found\": "}) {
    const std::size_t at = summary.find(member);
    if (at == std::string::npos) return "no " + std::string(member + 4) + " in:\n" + summary;
    const std::size_t value = at + std::strlen(member);
    outcome += summary.substr(value, summary.find(',', value) - value) + " ";
  }
  const std::size_t news_files = summary.find("\"news_files\": ");
  const std::string files = news_files == std::string::npos ? "" : summary.substr(news_files);
  return outcome + std::to_string(Occurrences(files, "\"NEWS.")) + "\n";
}

struct EndCase {
  const char* comment;
  std::vector<std::string> arguments;
  std::string standard_input;
  const char* high_script;  // UTIHIGH.EXE in bin/; nullptr: none anywhere
  int exit_status;
  const char* outcome;  // error_code, transfer_found, news files written
};

constexpr char kHigh[] = "printf '812\\r\\n' > \"$2\"\n";

const EndCase kEndCases[] = {
    {"display mode left with Esc", {"/3", "--json", "S.JSN", "BOARD.CFG"}, "\x1b", kHigh, 0, "0 true 0\n"},
    {"display mode left at the end of its input", {"/0", "--json=S.JSN", "BOARD.CFG"}, "", kHigh, 0, "0 true 0\n"},
    {"UTIHIGH.EXE found nowhere", {"--json", "S.JSN", "BOARD.CFG"}, "", nullptr, 1, "12 true 0\n"},
    {"UTIHIGH.EXE fails", {"--json", "S.JSN", "BOARD.CFG"}, "", "exit 3\n", 1, "13 true 0\n"},
    {"the history cannot be written",
     {"/NI", "--history", "none/H.CSV", "--json", "S.JSN", "BOARD.CFG"},
     "",
     kHigh,
     1,
     "21 true 0\n"},
    {"a run that completes", {"--json", "S.JSN", "BOARD.CFG"}, "", kHigh, 0, "0 true 2\n"},
};

class EveryEnd : public testing::TestWithParam<EndCase> {};

TEST_P(EveryEnd, WritesTheSummaryWithTheErrorOfTheRun) {
  const EndCase& row = GetParam();
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.MakeFolder("bin");
  if (row.high_script != nullptr) {
    board.WriteProgram("bin/UTIHIGH.EXE", row.high_script);
    board.WriteProgram("bin/UTIIMPRT.EXE", "exit 0\n");
  }
  RunOptions options;
  options.path_front = {board.PathOf("bin")};
  options.keep_path = false;
  options.standard_input = row.standard_input;
  const ProgramRun run = board.RunXferview(row.arguments, options);
  EXPECT_EQ(run.exit_status, row.exit_status) << run.console;
  EXPECT_EQ(OutcomeOf(board, "S.JSN"), row.outcome);
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryEnd, testing::ValuesIn(kEndCases), xferview_data::NameOfRow<EndCase>);

// A run that ends before the log reader knows no figures: no summary.
TEST(EveryEnd, ARunEndedBeforeTheLogReaderWritesNoSummary) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MISSING.LOG"));
  const ProgramRun run = board.RunXferview({"/NI", "--json", "S.JSN", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(board.Exists("S.JSN"));
}

// The number (from 1) of the first fsync of the folder `folder` among the
// fsync calls of an strace -y trace; 0 when there is none.
int FolderSyncNumber(const std::string& trace, const std::string& folder) {
  int number = 0;
  for (const std::string& line : LinesOf(trace)) {
    if (line.rfind("fsync(", 0) != 0) continue;
    ++number;
    if (line.find("<" + folder + ">)") != std::string::npos) return number;
  }
  return 0;
}

constexpr char kSummaryPiece[] = "\n *************** Unable to write JSON summary: json/S.JSN! *************\n";

// The summary lies in a folder of its own, so that the folder's fsync is
// its alone. The rename is done by then: the new summary stays in place,
// but its name may not survive a crash, and the run says so.
TEST(SummaryFolder, IsSyncedAfterTheRenameAndASyncThatFailsIsError18) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.MakeFolder("json");
  const std::string trace = board.PathOf("strace.out");
  RunOptions options;
  options.wrapper = {"strace", "-o", trace, "-y", "-qq", "-e", "signal=none", "-e", "trace=fsync"};
  const std::vector<std::string> arguments = {"/NI", "--json", "json/S.JSN", "BOARD.CFG"};
  // libfaketime's own calls vary in number now and then: a fault that
  // missed its call is tried again with a fresh count.
  ProgramRun run;
  int number = 0;
  int faulted = -1;
  for (int attempt = 0; attempt < 4 && faulted != number; ++attempt) {
    options.wrapper.resize(9);
    run = board.RunXferview(arguments, options);
    ASSERT_EQ(run.exit_status, 0) << run.console;
    number = FolderSyncNumber(board.Read("strace.out"), board.PathOf("json"));
    ASSERT_NE(number, 0) << "the folder of the summary is never synced:\n" << board.Read("strace.out");
    std::remove(board.PathOf("json/S.JSN").c_str());
    options.wrapper.insert(options.wrapper.end(), {"-e", "inject=fsync:error=EIO:when=" + std::to_string(number)});
    run = board.RunXferview(arguments, options);
    faulted = FolderSyncNumber(board.Read("strace.out"), board.PathOf("json"));
  }
  ASSERT_EQ(faulted, number);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find(std::string(kSummaryPiece) + "\n\n"), std::string::npos) << run.console;
  EXPECT_EQ(run.console.find("XFERVIEW complete."), std::string::npos);
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("14:20 on 01-03-94", kSummaryPiece));
  EXPECT_EQ(OutcomeOf(board, "json/S.JSN"), "0 true 2\n");
}

}  // namespace
}  // namespace xferview_e2e
