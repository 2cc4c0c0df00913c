// A link that falls silent, over several days of a board under libfaketime:
// a transfer on Monday, none on Tuesday and Wednesday, mail again on
// Thursday. With --quiet-after 30 the network is named on Wednesday alone,
// when its last transfer (Monday 14:20) lies 48 hours and 10 minutes back:
// on standard error, at the top of the report, in the JSON summary and in
// the metrics. Every run ends with exit status 0.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kWarning[] = "xferview: No mail from MetroNet since 1994-01-03 14:20 (--quiet-after 30)\n";
constexpr char kReportLine[] = "TEXT:\r\nNo mail from MetroNet since 1994-01-03 14:20\r\n";
constexpr char kSilentJson[] = "  \"no_mail_since\": \"1994-01-03 14:20\",\n";
constexpr char kHeardJson[] = "  \"no_mail_since\": null,\n";
constexpr char kSilentMetric[] = "xferview_link_quiet{network=\"MetroNet\",log_type=\"PC\"} 1\n";
constexpr char kHeardMetric[] = "xferview_link_quiet{network=\"MetroNet\",log_type=\"PC\"} 0\n";

struct Day {
  const char* clock;
  std::string log;
  bool silent;
};

TEST(SilentLink, IsNamedOnceItsLastTransferIsOlderThanTheHours) {
  const std::string monday = xferview_data::WorkedLogPCOf("01-03-94");
  const Day days[] = {
      {"1994-01-03 14:30:00", monday, false},
      {"1994-01-04 14:30:00", monday, false},  // 24 hours and 10 minutes
      {"1994-01-05 14:30:00", monday, true},   // 48 hours and 10 minutes
      {"1994-01-06 14:30:00", monday + xferview_data::WorkedLogPCOf("01-06-94"), false},
  };
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.MakeFolder("bin");
  board.WriteProgram("bin/UTIHIGH.EXE", "printf '812\\r\\n' > \"$2\"\n");
  board.WriteProgram("bin/UTIIMPRT.EXE", "cp \"$2\" REPORT.TXT\n");
  for (const Day& day : days) {
    SCOPED_TRACE(day.clock);
    board.Write("MAIL.LOG", day.log);
    std::remove(board.PathOf("REPORT.TXT").c_str());
    RunOptions options;
    options.clock = day.clock;
    options.path_front = {board.PathOf("bin")};
    options.wrapper = {"sh", "-c", "exec \"$@\" 2>STDERR.TXT", "sh"};
    const ProgramRun run = board.RunXferview(
        {"--history", "HISTORY.CSV", "--quiet-after", "30", "--json", "S.JSN", "--metrics", "M.PROM", "BOARD.CFG"},
        options);
    EXPECT_EQ(run.exit_status, 0) << run.console;
    const std::string standard_error = board.Read("STDERR.TXT");
    const std::string report = board.Read("REPORT.TXT");
    ASSERT_NE(report, "") << "no report posted";
    EXPECT_EQ(standard_error, day.silent ? kWarning : "");
    EXPECT_EQ(report.find(kReportLine) != std::string::npos, day.silent) << report;
    EXPECT_EQ(Occurrences(report, "No mail from"), day.silent ? 1u : 0u) << report;
    EXPECT_NE(board.Read("S.JSN").find(day.silent ? kSilentJson : kHeardJson), std::string::npos)
        << board.Read("S.JSN");
    EXPECT_NE(board.Read("M.PROM").find(day.silent ? kSilentMetric : kHeardMetric), std::string::npos)
        << board.Read("M.PROM");
  }
  // The history holds the days that had a transfer, and the days between
  // were told by it alone.
  EXPECT_EQ(board.Read("HISTORY.CSV"),
            "day,network,log_type,imported,exported,last_transfer,runs\r\n"
            "1994-01-03,MetroNet,PC,9,17,14:20,1\r\n"
            "1994-01-06,MetroNet,PC,9,17,14:20,1\r\n");
}

// Without --history nothing tells the last transfers of earlier days: the
// option is refused as given, before anything is written.
TEST(SilentLink, WithoutTheHistoryIsError23) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  const ProgramRun run = board.RunXferview({"/NI", "--quiet-after=30", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find("\n  XFERVIEW cannot take the option --quiet-after=30."
                             "\n  Give --quiet-after HOURS (1 to 8760) together with --history FILE.\n\n"),
            std::string::npos)
      << run.console;
  EXPECT_FALSE(board.Exists("NEWS.ASC"));
  EXPECT_NE(board.Read("XFERVIEW.ERR").find("--quiet-after=30"), std::string::npos);
}

}  // namespace
}  // namespace xferview_e2e
