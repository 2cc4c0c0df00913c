#include "run/screen_input_of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/fake_run.h"
#include "run/run_order.h"

namespace xferview {
namespace {

// A run of Monday, January 3, 1994 at 14:30 with every text the screens show.
struct ScreenRun : FakeRun {
  ScreenRun() {
    run.settings.bbs_name.Assign("The Harbour Lights BBS!!");
    run.settings.network_name.Assign("Metropolitan Relay Net 1");
    run.settings.dialect_letter = 'G';
    run.settings.log_type = LogType::kI;
    run.settings.screen_number = 11;
    run.settings.excluded_screen = 3;
    run.summary.imported_count = 9;
    run.summary.exported_count = 17;
    run.summary.transfer_stamp.Assign("14:20 on 01-03-94");
    run.summary.date_pattern.Assign("01/03/94");
  }
};

TEST(ScreenInputOf, TakesTheTextsOfTheSettingsAndTheSummary) {
  ScreenRun fake;
  const ScreenInput input = ScreenInputOf(fake.run);
  EXPECT_EQ(input.bbs_name.view(), "The Harbour Lights BBS!!");
  EXPECT_EQ(input.network_name.view(), "Metropolitan Relay Net 1");
  EXPECT_EQ(input.dialect_letter, 'G');
  EXPECT_EQ(input.log_type, LogType::kI);
  EXPECT_EQ(input.screen_number, 11);
  EXPECT_EQ(input.excluded_screen, 3);
  EXPECT_EQ(input.imported_count, 9);
  EXPECT_EQ(input.exported_count, 17);
  EXPECT_EQ(input.transfer_stamp.view(), "14:20 on 01-03-94");
  EXPECT_EQ(input.date_pattern.view(), "01/03/94");
  EXPECT_TRUE(input.publications.empty());
}

// Today is the day of /D when one was given, the clock's otherwise; the
// time of day is the clock's either way.
TEST(ScreenInputOf, TakesTodayAndTheTimeFromTheClockOrTheChosenDay) {
  ScreenRun fake;
  fake.platform.clock = ClockReading{1994, 1, 4, 2, 9, 5};
  ScreenInput input = ScreenInputOf(fake.run);
  EXPECT_EQ(input.today, (CalendarDay{1994, 1, 4, 2}));
  EXPECT_EQ(input.time_of_day.view(), "9:05am");

  fake.run.settings.chosen_day = CalendarDay{1994, 1, 8, 6};
  input = ScreenInputOf(fake.run);
  EXPECT_EQ(input.today, (CalendarDay{1994, 1, 8, 6}));
  EXPECT_EQ(input.time_of_day.view(), "9:05am");
}

// The publications stay in the summary; the list holds 99, and a count
// beyond it gives those 99 and reads no further.
TEST(ScreenInputOf, TakesThePublicationsOfTheListOnly) {
  const struct {
    int count;
    std::size_t taken;
  } cases[] = {{0, 0}, {3, 3}, {99, 99}, {100, 99}, {-1, 0}};
  for (const auto& c : cases) {
    ScreenRun fake;
    for (int i = 0; i < TransferSummary::kMaxPublications; ++i) {
      fake.run.summary.publications[i].Assign("Row " + std::to_string(i + 1));
    }
    fake.run.summary.publication_count = static_cast<std::int16_t>(c.count);
    const ScreenInput input = ScreenInputOf(fake.run);
    ASSERT_EQ(input.publications.size(), c.taken) << c.count;
    if (c.taken == 0) continue;
    EXPECT_EQ(input.publications.data(), fake.run.summary.publications) << c.count;
    EXPECT_EQ(input.publications.back().view(), "Row " + std::to_string(c.taken)) << c.count;
  }
}

TEST(NewsFilesOf, NamesTheFilesOfTheSettingsAndTheDaysOfTheHistory) {
  FakeRun fake;
  fake.run.settings.ascii_news_path.Assign("NEWS.ASC");
  fake.run.settings.ansi_news_path.Assign("ansi/NEWS.ANS");
  NewsFiles files = NewsFilesOf(fake.run);
  EXPECT_STREQ(files.ascii_path, "NEWS.ASC");
  EXPECT_STREQ(files.ansi_path, "ansi/NEWS.ANS");
  EXPECT_EQ(files.page_path, nullptr);
  EXPECT_EQ(files.chart_days, &fake.run.recent_days);
  fake.run.settings.html_path = "www/page.html";
  files = NewsFilesOf(fake.run);
  EXPECT_STREQ(files.page_path, "www/page.html");
}

// Whole runs, in which the run order tells what the screens returned.
const char kPcLog[] =
    "01-03-94  14:05 Export to hub\r\n"
    "  Messages Exported ...... 17\r\n"
    "  EXPORT Facility Done\r\n";

struct BoardRun {
  BoardRun() {
    platform.files["B.CFG"] =
        "; board\r\nreserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\n"
        "NEWS.ASC\r\nNEWS.ANS\r\n";
    platform.files["MAIL.LOG"] = kPcLog;
  }
  int Run(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "xferview");
    return RunXferview(platform, static_cast<int>(arguments.size()), arguments.data());
  }
  bool Told(const std::string& text) const { return platform.console.find(text) != std::string::npos; }
  FakePlatform platform;
};

const std::string kPrompt = "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n";
constexpr char kClosingLine[] = "\n\n\n\n  XFERVIEW complete.\n";

// Esc at a pause ends the run at once: exit status 0, no closing line, no
// page and no entry in the error log; the summary of --json is written,
// with no error.
TEST(ScreensOfTheRun, EscInDisplayModeEndsTheRunAsASuccess) {
  BoardRun board;
  EXPECT_EQ(board.Run({"/2", "--json", "RUN.JSON", "--html", "NEWS.HTM", "B.CFG"}), 0);
  EXPECT_EQ(board.platform.keys_read, 1);
  const std::string& console = board.platform.console;
  ASSERT_GE(console.size(), kPrompt.size());
  EXPECT_EQ(console.substr(console.size() - kPrompt.size()), kPrompt);
  EXPECT_FALSE(board.Told(kClosingLine));
  EXPECT_NE(board.platform.files["RUN.JSON"].find("\n  \"error_code\": 0,\n"), std::string::npos);
  EXPECT_EQ(board.platform.files.count("NEWS.HTM"), 0u);
  EXPECT_EQ(board.platform.files.count("XFERVIEW.ERR"), 0u);

  // Any other key: the colour rendering, and the run goes on to its end.
  BoardRun shown;
  shown.platform.keys = {Key::kOther};
  EXPECT_EQ(shown.Run({"/2", "--html", "NEWS.HTM", "B.CFG"}), 0);
  EXPECT_TRUE(shown.Told(kPrompt + "\x1b[37;40;0m"));
  EXPECT_EQ(shown.platform.console.substr(shown.platform.console.size() - sizeof kClosingLine + 1), kClosingLine);
  EXPECT_EQ(shown.platform.files.count("NEWS.HTM"), 0u);  // display mode writes no page
}

// A news file or page that cannot be written is told at once, with its
// number, and ends the run; a template that cannot be used too.
TEST(ScreensOfTheRun, TheirFailuresEndTheRun) {
  const struct {
    const char* fault;
    const char* told;
  } cases[] = {
      {"open NEWS.ASC", "\n *************** Unable to open ASCII news file: NEWS.ASC! *************\n\n\n"},
      {"commit NEWS.ANS", "\n *************** Unable to open ANSI news NEWS.ANS! *************\n\n\n"},
      {"finish NEWS.HTM", "\n *************** Unable to write HTML page: NEWS.HTM! *************\n\n\n"},
      {"open MAIL.ANS", "\n *************** Unable to read template file: MAIL.ANS! *************\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    BoardRun board;
    board.platform.files["MAIL.ANS"] = "@BBS@\r\n";
    board.platform.faults = {c.fault};
    EXPECT_EQ(board.Run({"/NI", "--html", "NEWS.HTM", "--template", "MAIL.ANS", "B.CFG"}), 1);
    const std::string& console = board.platform.console;
    ASSERT_GE(console.size(), std::string(c.told).size());
    EXPECT_EQ(console.substr(console.size() - std::string(c.told).size()), c.told);
    EXPECT_NE(board.platform.files["XFERVIEW.ERR"].find("Unable to"), std::string::npos);
  }
}

TEST(ScreensOfTheRun, ARefusedTemplateIsToldWithWhy) {
  BoardRun board;
  board.platform.files["MAIL.ANS"] = "\x1b[0m\r\n   @BBS@ @NETWROK:10@\r\n";
  EXPECT_EQ(board.Run({"/NI", "--template", "MAIL.ANS", "B.CFG"}), 1);
  const std::string told =
      "\n  XFERVIEW cannot use the template MAIL.ANS:"
      "\n  unknown field @NETWROK:10@ at row 2, column 10.\n\n";
  const std::string& console = board.platform.console;
  ASSERT_GE(console.size(), told.size());
  EXPECT_EQ(console.substr(console.size() - told.size()), told);
  EXPECT_EQ(board.platform.files.count("NEWS.ASC"), 0u);  // refused before anything is written
}

}  // namespace
}  // namespace xferview
