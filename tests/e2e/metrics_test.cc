// The metrics file of --metrics as Prometheus' own checker reads it:
// `promtool check metrics` (Debian's package prometheus) passes every file
// that these runs make, awkward network names, failed runs and a day
// without a transfer among them. The clock is fixed at Monday, January 3,
// 1994, 14:30 UTC: Unix time 757607400; the worked log's last transfer,
// 14:20, is 757606800.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

bool PromtoolIsInstalled() { return RunCommand({"promtool", "--version"}).status == 0; }

// promtool's verdict on the file: its status 0 and no lint message.
void ExpectPromtoolPasses(const BoardFolder& board, const std::string& name) {
  const CommandResult checked =
      RunCommand({"sh", "-c", "promtool check metrics < " + Quoted(board.PathOf(name)) + " 2>&1"});
  EXPECT_EQ(checked.status, 0) << checked.output << board.Read(name);
  EXPECT_EQ(checked.output, "") << board.Read(name);
}

struct MetricsCase {
  std::string comment;
  std::string network;  // configuration line 7, CP437
  std::string log;
  std::vector<std::string> arguments;
  int exit_status;
  std::vector<std::string> samples;  // lines the file must hold
  std::vector<std::string> absent;   // metrics it must not hold
};

TEST(Metrics, PromtoolPassesEveryFileAndTheFiguresAreTheRuns) {
  if (!PromtoolIsInstalled()) GTEST_SKIP() << "promtool is not installed (Debian package prometheus)";
  const std::string worked = xferview_data::kWorkedLogPC;
  const std::vector<std::string> plain = {"/NI", "--metrics", "M.PROM", "BOARD.CFG"};
  const MetricsCase cases[] = {
      {"today's transfer",
       "MetroNet",
       worked,
       plain,
       0,
       {"xferview_imported_messages{network=\"MetroNet\",log_type=\"PC\"} 9\n",
        "xferview_exported_messages{network=\"MetroNet\",log_type=\"PC\"} 17\n",
        "xferview_last_transfer_timestamp_seconds{network=\"MetroNet\",log_type=\"PC\"} 757606800\n",
        "xferview_run_end_timestamp_seconds{network=\"MetroNet\",log_type=\"PC\"} 757607400\n",
        "xferview_run_success{network=\"MetroNet\",log_type=\"PC\"} 1\n"},
       {"xferview_recent_", "xferview_link_quiet"}},
      {"quotes, a backslash, a literal \\n and braces in the name",
       "Metro \"Net\" \\n {a=\"b\"}",
       worked,
       plain,
       0,
       {"xferview_run_success{network=\"Metro \\\"Net\\\" \\\\n {a=\\\"b\\\"}\",log_type=\"PC\"} 1\n"},
       {}},
      {"CP437 letters and a trailing backslash",
       "Z\x81rich \x9A\\",  // Zürich Ü, as CP437 bytes
       worked,
       plain,
       0,
       {"xferview_run_success{network=\"Z\xC3\xBCrich \xC3\x9C\\\\\",log_type=\"PC\"} 1\n"},
       {}},
      {"no transfer today: no time of one, the run goes on",
       "MetroNet",
       xferview_data::WorkedLogPCOf("01-02-94"),
       plain,
       0,
       {"xferview_imported_messages{network=\"MetroNet\",log_type=\"PC\"} 0\n",
        "xferview_run_success{network=\"MetroNet\",log_type=\"PC\"} 1\n"},
       {"xferview_last_transfer_timestamp_seconds"}},
      {"a report that fails (no UTI program): the run failed",
       "MetroNet",
       worked,
       {"--metrics", "M.PROM", "BOARD.CFG"},
       1,
       {"xferview_run_success{network=\"MetroNet\",log_type=\"PC\"} 0\n"},
       {}},
      {"with the history and --quiet-after",
       "MetroNet",
       worked,
       {"/NI", "--history", "H.CSV", "--quiet-after", "1", "--metrics=M.PROM", "BOARD.CFG"},
       0,
       {"xferview_recent_imported_messages{network=\"MetroNet\",log_type=\"PC\",days=\"7\"} 9\n",
        "xferview_recent_exported_messages{network=\"MetroNet\",log_type=\"PC\",days=\"30\"} 17\n",
        "xferview_link_quiet{network=\"MetroNet\",log_type=\"PC\"} 0\n"},
       {}},
  };
  for (const MetricsCase& c : cases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG", "Harbour Lights BBS", c.network));
    board.Write("MAIL.LOG", c.log);
    RunOptions options;
    options.keep_path = false;  // no UTI program along it
    options.path_front = {"/usr/bin", "/bin"};
    const ProgramRun run = board.RunXferview(c.arguments, options);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.console;
    const std::string metrics = board.Read("M.PROM");
    ASSERT_NE(metrics, "");
    ExpectPromtoolPasses(board, "M.PROM");
    for (const std::string& sample : c.samples) EXPECT_NE(metrics.find(sample), std::string::npos) << sample << metrics;
    for (const std::string& name : c.absent) EXPECT_EQ(metrics.find(name), std::string::npos) << name << metrics;
  }
}

// A run that fails before its configuration is read still says so.
TEST(Metrics, ARunWithoutItsConfigurationSaysItFailed) {
  if (!PromtoolIsInstalled()) GTEST_SKIP() << "promtool is not installed (Debian package prometheus)";
  BoardFolder board;
  const ProgramRun run = board.RunXferview({"--metrics", "M.PROM", "MISSING.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(board.Read("M.PROM").find("xferview_run_success{network=\"\",log_type=\"PC\"} 0\n"), std::string::npos)
      << board.Read("M.PROM");
  ExpectPromtoolPasses(board, "M.PROM");
}

// A metrics file that cannot be written is error 24, after the news files,
// which are today's; the old metrics stay.
TEST(Metrics, AFileThatCannotBeWrittenIsError24AfterTheNewsFiles) {
  const std::string piece = "\n *************** Unable to write metrics file: gone/M.PROM! *************\n";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const ProgramRun run = board.RunXferview({"/NI", "--metrics", "gone/M.PROM", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.console.ends_with(piece + "\n\n")) << run.console;
  EXPECT_EQ(run.console.find(kClosingLine), std::string::npos) << run.console;
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("14:20 on 01-03-94", piece));
  EXPECT_TRUE(board.Exists("NEWS.ASC"));
  EXPECT_TRUE(board.Exists("NEWS.ANS"));
}

// The rename of a whole new file into the old one's place fails (strace
// injects EIO into the real program's call): error 24, the old metrics as
// they were and no temporary file left.
TEST(Metrics, ARenameThatFailsKeepsTheOldFile) {
  const std::string piece = "\n *************** Unable to write metrics file: M.PROM! *************\n";
  const std::string old_metrics = "# the metrics of yesterday\n";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const auto traced = [&board](const std::string& inject) {
    RunOptions options;
    options.wrapper = {"strace", "-o", board.PathOf("strace.out"), "-qq", "-e", "signal=none", "-e", "trace=renameat2"};
    if (!inject.empty()) options.wrapper.insert(options.wrapper.end(), {"-e", "inject=renameat2:" + inject});
    return board.RunXferview({"/NI", "--metrics", "M.PROM", "BOARD.CFG"}, options);
  };
  board.Write("M.PROM", old_metrics);
  ASSERT_EQ(traced("").exit_status, 0);
  // The metrics' rename is the run's last.
  const std::string trace = board.Read("strace.out");
  const int renames = static_cast<int>(Occurrences(trace, "renameat2("));
  ASSERT_NE(trace.rfind("M.PROM\", RENAME_EXCHANGE"), std::string::npos) << trace;
  ASSERT_GT(renames, 0);
  board.Write("M.PROM", old_metrics);
  const ProgramRun run = traced("error=EIO:when=" + std::to_string(renames));
  EXPECT_NE(board.Read("strace.out").find("M.PROM\", RENAME_EXCHANGE) = -1 EIO"), std::string::npos)
      << board.Read("strace.out");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.console.ends_with(piece + "\n\n")) << run.console;
  EXPECT_EQ(board.Read("XFERVIEW.ERR"), ErrorLogEntry("14:20 on 01-03-94", piece));
  EXPECT_EQ(board.Read("M.PROM"), old_metrics);
  for (const std::string& name : board.Names()) EXPECT_NE(name.rfind("M.PROM.", 0), 0u) << name << " left behind";
}

}  // namespace
}  // namespace xferview_e2e
