// Forty days of runs of two networks that share one history file, each run
// under its own fixed clock: several runs a day, days without a run of
// either network and days that only one of them ran. The expected rows and
// totals are counted here, from the logs that the test writes, with the C
// library's calendar.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr int kDays = 40;
constexpr char kHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";

// A day counted from Thursday, November 25, 1993 (day 0) to Monday,
// January 3, 1994 (day 39).
std::tm DayOf(int index) {
  std::tm day{};
  day.tm_year = 93;
  day.tm_mon = 10;
  day.tm_mday = 25 + index;
  day.tm_hour = 12;
  const std::time_t seconds = timegm(&day);
  std::tm normal{};
  gmtime_r(&seconds, &normal);
  return normal;
}

// 1993-11-25
std::string IsoDay(const std::tm& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
  return text;
}

// 11-25-93, as a type PC log dates its lines.
std::string PcDay(const std::tm& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", day.tm_mon + 1, day.tm_mday, day.tm_year % 100);
  return text;
}

// Thu 1993-11-25
std::string NamedDay(const std::tm& day) {
  constexpr const char* kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return std::string(kNames[day.tm_wday]) + " " + IsoDay(day);
}

struct Network {
  std::string name;
  std::string config;
  std::string log;
  // The runs of a day: none on the days of the gap.
  int RunsOn(int index) const {
    if (index >= 20 && index <= 23) return 0;  // the link was down for both
    if (name == "OtherNet" && (index == 5 || index == 6)) return 0;
    return 1 + (index + static_cast<int>(name.size())) % 3;
  }
};

int Exported(int index, int run) { return (index * 7 + run * 3) % 50 + 1; }
int Imported(int index, int run) { return (index * 5 + run * 11) % 60; }
std::string TimeOf(int run) { return std::to_string(10 + 3 * run) + ":0" + std::to_string(run); }

// One run's sections of a type PC log.
std::string Sections(const std::tm& day, int index, int run) {
  const std::string date = PcDay(day);
  return date + "  " + TimeOf(run) +
         " Export to hub\r\n"
         "  Messages Exported ...... " +
         std::to_string(Exported(index, run)) +
         "\r\n"
         "  EXPORT Facility Done\r\n" +
         date + "  " + TimeOf(run) +
         " Import from hub\r\n"
         "  Messages Imported ...... " +
         std::to_string(Imported(index, run)) +
         "\r\n"
         "  IMPORT Facility Done\r\n";
}

struct Expected {
  int imported = 0;
  int exported = 0;
  int runs = 0;
  std::string last;
};

class FortyDays : public ::testing::Test {
 protected:
  FortyDays() {
    for (const Network& network : networks_) {
      board_.Write(network.config, Configuration("PC", "1", "A", network.log, "Harbour Lights BBS", network.name));
      board_.Write(network.log, "* XMAIL log\r\n");
    }
  }

  // Every run of the forty days; what each day of each network must hold.
  void RunFortyDays() {
    for (int index = 0; index < kDays; ++index) {
      const std::tm day = DayOf(index);
      for (const Network& network : networks_) {
        for (int run = 0; run < network.RunsOn(index); ++run) {
          board_.Write(network.log, board_.Read(network.log) + Sections(day, index, run));
          RunOptions options;
          options.clock = IsoDay(day) + " " + TimeOf(run) + ":30";
          const ProgramRun result =
              board_.RunXferview({"/NI", "/NS", "--history", "HISTORY.CSV", network.config}, options);
          ASSERT_EQ(result.exit_status, 0) << result.console;
          Expected& e = expected_[{index, network.name}];
          e.imported += Imported(index, run);
          e.exported += Exported(index, run);
          e.runs += 1;
          e.last = TimeOf(run);
        }
      }
    }
  }

  std::string ExpectedFile() const {
    std::string file = kHeader;
    for (const auto& [key, e] : expected_) {
      file += IsoDay(DayOf(key.first)) + "," + key.second + ",PC," + std::to_string(e.imported) + "," +
              std::to_string(e.exported) + "," + e.last + "," + std::to_string(e.runs) + "\r\n";
    }
    return file;
  }

  BoardFolder board_;
  const std::vector<Network> networks_ = {{"OtherNet", "OTHER.CFG", "OTHER.LOG"},
                                          {"MetroNet", "METRO.CFG", "METRO.LOG"}};
  std::map<std::pair<int, std::string>, Expected> expected_;  // by day, then network: the file's order
};

TEST_F(FortyDays, RowsTablesAndJsonAreTheDaysAsRun) {
  RunFortyDays();
  EXPECT_EQ(board_.Read("HISTORY.CSV"), ExpectedFile());

  // The last 30 days of MetroNet to January 3, and its totals.
  RunOptions options;
  options.clock = "1994-01-03 20:00:00";
  const ProgramRun stats = board_.RunXferview({"--stats", "HISTORY.CSV"}, options);
  ASSERT_EQ(stats.exit_status, 0) << stats.console;
  // MetroNet's last `count` days to January 3, a line each, and their total.
  const auto last_days = [&](int count) {
    std::string days;
    long long imported = 0;
    long long exported = 0;
    for (int index = kDays - count; index < kDays; ++index) {
      const std::tm day = DayOf(index);
      const auto found = expected_.find({index, "MetroNet"});
      char line[80];
      if (found == expected_.end()) {
        std::snprintf(line, sizeof line, "  %s %9s %9s  %-5s %5s\n", NamedDay(day).c_str(), "-", "-", "-", "-");
      } else {
        const Expected& e = found->second;
        std::snprintf(line, sizeof line, "  %s %9d %9d  %-5s %5d\n", NamedDay(day).c_str(), e.imported, e.exported,
                      e.last.c_str(), e.runs);
        imported += e.imported;
        exported += e.exported;
      }
      days += line;
    }
    char total[80];
    std::snprintf(total, sizeof total, "  Total          %9lld %9lld\n", imported, exported);
    return days + total;
  };
  const std::size_t metro = stats.console.find("\nMetroNet: the last 30 days to Mon 1994-01-03\n");
  ASSERT_NE(metro, std::string::npos) << stats.console;
  EXPECT_NE(stats.console.find(last_days(30), metro), std::string::npos) << stats.console;
  EXPECT_NE(stats.console.find("\nOtherNet: the last 30 days to Mon 1994-01-03\n"), std::string::npos);

  // --days 7: the same table of the last week alone.
  const ProgramRun week = board_.RunXferview({"--stats", "HISTORY.CSV", "--days", "7"}, options);
  ASSERT_EQ(week.exit_status, 0) << week.console;
  const std::size_t metro_week = week.console.find("\nMetroNet: the last 7 days to Mon 1994-01-03\n");
  ASSERT_NE(metro_week, std::string::npos) << week.console;
  // Right below the table's heading: no day before the seventh.
  EXPECT_NE(week.console.find("Runs\n" + last_days(7), metro_week), std::string::npos) << week.console;

  // Weeks from Monday: the week of November 22 holds days 0 to 3 (Thursday
  // to Sunday), and every day of the forty lies in the last twelve weeks
  // and in the months of November to January.
  std::map<std::string, long long> week_imported;
  long long all_imported = 0;
  int all_days = 0;
  for (const auto& [key, e] : expected_) {
    if (key.second != "MetroNet") continue;
    const std::tm day = DayOf(key.first);
    week_imported[IsoDay(DayOf(key.first - (day.tm_wday + 6) % 7))] += e.imported;
    all_imported += e.imported;
    ++all_days;
  }
  for (const auto& [monday, sum] : week_imported) {
    char line[80];
    std::snprintf(line, sizeof line, "  Mon %s %9lld", monday.c_str(), sum);
    EXPECT_NE(stats.console.find(line, metro), std::string::npos) << line;
  }
  char december[80];
  long long december_imported = 0;
  for (const auto& [key, e] : expected_) {
    if (key.second == "MetroNet" && DayOf(key.first).tm_mon == 11) december_imported += e.imported;
  }
  std::snprintf(december, sizeof december, "  December 1993 %10lld", december_imported);
  EXPECT_NE(stats.console.find(december, metro), std::string::npos) << december;

  // The JSON, read back by Python's json module: MetroNet's forty days add
  // up in its weeks and in its months.
  const ProgramRun json = board_.RunXferview({"--stats=HISTORY.CSV", "--json", "-"}, options);
  ASSERT_EQ(json.exit_status, 0) << json.console;
  board_.Write("stats.json", json.console);
  board_.Write("sums.py",
               "import json, sys\n"
               "o = json.load(open(sys.argv[1]))\n"
               "n = [x for x in o['networks'] if x['network'] == 'MetroNet'][0]\n"
               "print(len(o['networks']), len(n['days']), sum(w['imported'] for w in n['weeks']),\n"
               "      sum(m['imported'] for m in n['months']), sum(m['days'] for m in n['months']),\n"
               "      sum(1 for d in n['days'] if d['imported'] is None))\n");
  const std::string command = "python3 " + board_.PathOf("sums.py") + " " + board_.PathOf("stats.json");
  FILE* python = popen(command.c_str(), "r");
  ASSERT_NE(python, nullptr);
  char answer[256] = {};
  ASSERT_NE(std::fgets(answer, sizeof answer, python), nullptr);
  EXPECT_EQ(pclose(python), 0);
  int blank = 0;
  for (int index = kDays - 30; index < kDays; ++index) blank += expected_.count({index, "MetroNet"}) == 0 ? 1 : 0;
  EXPECT_EQ(std::string(answer), "2 30 " + std::to_string(all_imported) + " " + std::to_string(all_imported) + " " +
                                     std::to_string(all_days) + " " + std::to_string(blank) + "\n");
}

TEST_F(FortyDays, ADamagedRowIsKeptAndNamed) {
  board_.Write("HISTORY.CSV", std::string(kHeader) +
                                  "1994-01-01,MetroNet,PC,1,2,03:00,1\r\n"
                                  "1994-01-02,MetroNet,PC,one,2,03:00,1\r\n");
  board_.Write("METRO.LOG", Sections(DayOf(39), 39, 0));
  RunOptions options;
  options.clock = "1994-01-03 12:00:00";
  const ProgramRun run = board_.RunXferview({"/NI", "/NS", "--history=HISTORY.CSV", "METRO.CFG"}, options);
  ASSERT_EQ(run.exit_status, 0) << run.console;
  EXPECT_NE(run.console.find("===> History file HISTORY.CSV: line 3 cannot be read; it is kept as it stands.\n"),
            std::string::npos)
      << run.console;
  EXPECT_EQ(board_.Read("HISTORY.CSV"), std::string(kHeader) +
                                            "1994-01-01,MetroNet,PC,1,2,03:00,1\r\n"
                                            "1994-01-02,MetroNet,PC,one,2,03:00,1\r\n"
                                            "1994-01-03,MetroNet,PC," +
                                            std::to_string(Imported(39, 0)) + "," + std::to_string(Exported(39, 0)) +
                                            ",10:00,1\r\n");
}

// The page of --html draws the last 30 days of the run's network below the
// screen; headless Chromium lays the bars out, and their heights stand in
// proportion to the values that the history holds, today's run included.
TEST(HistoryChart, ThirtyDaysDrawnInProportionInTheBrowser) {
  if (RunCommand({"chromium", "--version"}).status != 0) {
    GTEST_SKIP() << "chromium is not installed (bash scripts/install-missing.sh)";
  }
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);  // 9 imported, 17 exported
  // Days 10 to 39 of the forty are the chart's thirty; 20 to 23 have no row.
  std::map<std::string, std::pair<int, int>> values;  // day: imported, exported
  std::string history = kHeader;
  for (int index = 0; index < kDays - 1; ++index) {
    if (index >= 20 && index <= 23) continue;
    const int imported = (index * 13) % 57;
    const int exported = (index * 7) % 31 + 1;
    history += IsoDay(DayOf(index)) + ",MetroNet,PC," + std::to_string(imported) + "," + std::to_string(exported) +
               ",05:00,1\r\n" + IsoDay(DayOf(index)) + ",OtherNet,PC,999,999,05:00,1\r\n";
    if (index >= kDays - 30) values[IsoDay(DayOf(index))] = {imported, exported};
  }
  values["1994-01-03"] = {9, 17};
  board.Write("HISTORY.CSV", history);
  board.MakeFolder("www");
  const ProgramRun run = board.RunXferview({"/NI", "--history", "HISTORY.CSV", "--html", "www/page.html", "BOARD.CFG"});
  ASSERT_EQ(run.exit_status, 0) << run.console;

  const CommandResult bars =
      RunCommand({"python3", XFERVIEW_SOURCE_DIR "/tests/browser/chart_bars.py", board.PathOf("www/page.html")},
                 StandardError::kKept);
  ASSERT_EQ(bars.status, 0) << bars.output;
  std::istringstream lines(bars.output);
  std::map<std::string, std::pair<double, double>> heights;  // day: imported, exported
  double ratio = 0;                                          // pixels per message, the same for every bar
  double bottom = -1;                                        // where every bar stands
  double last_left = -1;                                     // the bars run from left to right, day after day
  int count = 0;
  for (std::string kind, day; lines >> kind >> day;) {
    double height = 0, top = 0, foot = 0, left = 0;
    lines >> height >> top >> foot >> left;
    ++count;
    ASSERT_EQ(values.count(day), 1u) << day << " has no row";
    const int value = kind == "imported" ? values[day].first : values[day].second;
    (kind == "imported" ? heights[day].first : heights[day].second) = height;
    if (value > 0 && ratio == 0) ratio = height / value;
    EXPECT_NEAR(height, value * ratio, 0.05) << kind << " " << day;
    if (bottom < 0) bottom = foot;
    EXPECT_NEAR(foot, bottom, 0.05) << kind << " " << day;
    EXPECT_GT(left, last_left) << kind << " " << day;
    last_left = left;
  }
  EXPECT_EQ(count, 2 * static_cast<int>(values.size()));
  EXPECT_EQ(values.size(), 26u);  // thirty days less the four without a row
  EXPECT_GT(ratio, 0);
  EXPECT_NEAR(heights["1994-01-03"].second / heights["1994-01-03"].first, 17.0 / 9.0, 0.01);
}

}  // namespace
}  // namespace xferview_e2e
