// The summary of --json read back by Python's json module: valid JSON for
// any log content, CP437 text as Unicode, and standard output the JSON
// alone for "-".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "row_names.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// The object as Python reads it, written again with sorted keys and every
// character beyond ASCII as \uXXXX, so that it can be compared as text.
std::string AsPythonReadsIt(const BoardFolder& board, const std::string& name) {
  const CommandResult read =
      RunCommand({"python3", "-c",
                  "import json, sys\n"
                  "with open(sys.argv[1], 'rb') as f: data = f.read()\n"
                  "print(json.dumps(json.loads(data.decode('utf-8')), sort_keys=True, ensure_ascii=True))",
                  board.PathOf(name)});
  EXPECT_EQ(read.status, 0) << "python3 could not read " << name << ":\n" << board.Read(name);
  return read.output;
}

// A PC log whose line of the details holds quotes, backslashes, control
// bytes (a lone CR among them) and a CP437 letter.
const std::string kAwkwardLog =
    "01-03-94  14:05 Export to hub\r\n"
    "  3 messages sent to \"Hub\" at C:\\IN\\ \x01\x07\t\x1b[0m\r\x7f\x82 end\r\n"
    "  Messages Exported ...... 17\r\n"
    "  EXPORT Facility Done\r\n"
    "01-03-94  14:20 Import from hub\r\n"
    "  File Received: 0105ABCD.MO1\r\n"
    "  Messages Imported ...... 9\r\n"
    "  IMPORT Facility Done\r\n";

struct SummaryCase {
  const char* comment;
  const char* log_type;
  std::string log;
  std::string bbs_name;
  std::vector<std::string> json_option;  // where the summary goes
  const char* written;                   // the file that holds it
  std::string expected;                  // as AsPythonReadsIt gives it
};

const SummaryCase kCases[] = {
    {"Quotes, backslashes and control bytes in the details, to standard output",
     "PC",
     kAwkwardLog,
     "Caf\x82 \"Bits\" \\ BBS",
     {"--json", "-"},
     "STDOUT",
     "{\"bbs\": \"Caf\\u00e9 \\\"Bits\\\" \\\\ BBS\", \"day\": \"1994-01-03\", \"details\": "
     "[\"  3 messages sent to \\\"Hub\\\" at C:\\\\IN\\\\ \\u0001\\u0007\\t\\u001b[0m\\r\\u007f\\u00e9 end\", "
     "\"  File Received: 0105ABCD.MO1\"], \"error_code\": 0, \"exported\": 17, \"imported\": 9, \"log_type\": \"PC\", "
     "\"network\": \"MetroNet\", \"news_files\": [\"NEWS.ASC\", \"NEWS.ANS\"], \"program\": \"xferview\", "
     "\"stamp\": \"14:20 on 01-03-94\", \"transfer_found\": true, \"version\": \"3.5\"}\n"},
    {"No transfer of today, to a file",
     "PC",
     xferview_data::WorkedLogPCOf("01-02-94"),
     "Harbour Lights BBS",
     {"--json=summary.json"},
     "summary.json",
     "{\"bbs\": \"Harbour Lights BBS\", \"day\": \"1994-01-03\", \"details\": [], \"error_code\": 0, \"exported\": 0, "
     "\"imported\": 0, \"log_type\": \"PC\", \"network\": \"MetroNet\", \"news_files\": [], "
     "\"program\": \"xferview\", \"stamp\": \"\", \"transfer_found\": false, \"version\": \"3.5\"}\n"},
    // The reader of type I gives the day as the stamp and the last
    // publication's line as the details.
    {"The publications of a type I log",
     "I",
     xferview_data::kWorkedLogI,
     "Harbour Lights BBS",
     {"--json", "summary.json"},
     "summary.json",
     "{\"bbs\": \"Harbour Lights BBS\", \"day\": \"1994-01-03\", \"details\": [\"     =>City Council Minutes\"], "
     "\"error_code\": 0, \"exported\": 0, \"imported\": 0, \"log_type\": \"I\", \"network\": \"MetroNet\", \"news_files\": [\"NEWS.ASC\", "
     "\"NEWS.ANS\"], \"program\": \"xferview\", \"publications\": [\"Weekly Market Letter\", "
     "\"City Council Minutes\"], \"stamp\": \"01/03/94\", \"transfer_found\": true, \"version\": \"3.5\"}\n"},
};

class JsonSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(JsonSummary, IsWhatPythonReadsBack) {
  const SummaryCase& row = GetParam();
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration(row.log_type, "1", "A", "MAIL.LOG", row.bbs_name));
  board.Write("MAIL.LOG", row.log);
  std::vector<std::string> arguments = {"/NI", "BOARD.CFG"};
  arguments.insert(arguments.end(), row.json_option.begin(), row.json_option.end());
  RunOptions options;
  // Standard error kept apart: with "-" the console's lines go there.
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" 2>" + board.PathOf("STDERR")};
  const ProgramRun run = board.RunXferview(arguments, options);
  ASSERT_EQ(run.exit_status, 0) << run.console << board.Read("STDERR");
  board.Write("STDOUT", run.console);
  EXPECT_EQ(AsPythonReadsIt(board, row.written), row.expected);
  const std::string console = row.json_option.back() == "-" ? board.Read("STDERR") : run.console;
  EXPECT_NE(console.find("XFERVIEW complete."), std::string::npos) << console;
  if (row.json_option.back() == "-") {
    EXPECT_EQ(run.console.find("XFERVIEW"), std::string::npos) << "standard output is the JSON alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, JsonSummary, testing::ValuesIn(kCases), xferview_data::NameOfRow<SummaryCase>);

}  // namespace
}  // namespace xferview_e2e
