#include "screens/news_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using namespace screen_test;  // NOLINT: the pieces of expected rows

// "<ESC>" stands in the prompt as text, so the escape characters are typed
// as such here.
const std::string kPrompt = "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n";

// The first ASCII rows of two styles, from their pictures.
const std::string kBannerFirstRow = Rep("═", 77) + "\n";
const std::string kArrowLinkFirstRow = "  Metropolitan Relay Net 1" + Sp(21) + "The Harbour Lights BBS!!\n";

using Render = std::function<ScreenEnd(NewsScreen&)>;
using SetUp = std::function<void(ScreenFixture&)>;

// What `render` writes for the fixture, both news streams in one.
std::string Rendered(const Render& render, const SetUp& set_up = {}) {
  ScreenFixture fixture;
  if (set_up) set_up(fixture);
  NewsScreen screen = fixture.Screen();
  EXPECT_EQ(render(screen), ScreenEnd::kShown);
  return fixture.ascii.All() + "|" + fixture.ansi.All();
}

// What ShowStyle writes for the fixture.
std::string Shown(std::int16_t style, const SetUp& set_up = {}) {
  return Rendered([style](NewsScreen& screen) { return ShowStyle(screen, style); }, set_up);
}

// The renderer a style number is shown with: its own, or the Banner where
// the number has none.
Renderer ShownWith(int style) {
  const Renderer render = RendererOfStyle(style);
  return render != nullptr ? render : RenderStyle1;
}

TEST(RendererTable, EachStyleHasItsOwnRenderer) {
  EXPECT_EQ(RendererOfStyle(1), &RenderStyle1);
  EXPECT_EQ(RendererOfStyle(2), &RenderStyle2);
  EXPECT_EQ(RendererOfStyle(3), &RenderStyle3);
  EXPECT_EQ(RendererOfStyle(4), &RenderStyle4);
  for (const int none : {0, -3, 9, 17}) EXPECT_EQ(RendererOfStyle(none), nullptr) << none;
}

TEST(ShowStyle, NumbersAboveEightLoseEightOnceAndTheExcludedScreenGivesEight) {
  const struct {
    std::int16_t screen;
    std::int16_t excluded;
    int asked_for;
  } cases[] = {
      {1, 0, 1},   {4, 0, 4},  {9, 0, 1}, {12, 0, 4}, {16, 0, 8}, {17, 0, 9},  // 9 has no renderer: the Banner
      {-3, 0, -3}, {0, 3, 0},                                                  // no renderer either
      {3, 3, 8},   {11, 3, 8}, {4, 3, 4},                                      // screen 3 excluded
      {8, 8, 8},   {16, 8, 8},                                                 // excluding style 8 changes nothing
  };
  for (const auto& c : cases) {
    ScreenInput input;
    input.excluded_screen = c.excluded;
    EXPECT_EQ(StyleToShow(input, c.screen), c.asked_for) << c.screen << " /X" << c.excluded;
    const auto exclude = [&](ScreenFixture& fixture) { fixture.input.excluded_screen = c.excluded; };
    EXPECT_EQ(Shown(c.screen, exclude), Rendered(ShownWith(c.asked_for), exclude)) << c.screen << " /X" << c.excluded;
  }
}

TEST(ShowStyle, NumbersWithoutARendererShowTheBanner) {
  for (const std::int16_t screen : std::initializer_list<std::int16_t>{17, -3, 32767}) {
    EXPECT_EQ(Shown(screen).substr(0, kBannerFirstRow.size()), kBannerFirstRow) << screen;
  }
}

TEST(ShowStyle, ExcludedArrowLinkIsNeverShown) {
  for (const std::int16_t screen : std::initializer_list<std::int16_t>{3, 11}) {
    const std::string shown = Shown(screen, [](ScreenFixture& fixture) { fixture.input.excluded_screen = 3; });
    EXPECT_NE(shown.substr(0, kArrowLinkFirstRow.size()), kArrowLinkFirstRow) << screen;
  }
  EXPECT_EQ(Shown(3).substr(0, kArrowLinkFirstRow.size()), kArrowLinkFirstRow);
}

TEST(ShowStyle, LogTypeIAlwaysGivesThePublicationsScreen) {
  const auto type_i = [](ScreenFixture& fixture) { fixture.input.log_type = LogType::kI; };
  for (const std::int16_t screen : std::initializer_list<std::int16_t>{1, 2, 3, 4, 8, 0, -3}) {
    EXPECT_EQ(Shown(screen, type_i), Rendered(RenderPublicationsScreen, type_i)) << screen;
  }
}

// The fixture's clock on the days of the week from Sunday, January 2, 1994.
void SetWeekday(ScreenFixture& fixture, int weekday) {
  fixture.SetClock(ClockReading{1994, 1, 2 + weekday, weekday, 14, 30});
}

TEST(ChooseDailyStyle, EachWeekdayHasItsStyle) {
  const struct {
    int weekday;  // 0 is Sunday
    std::int16_t excluded;
    int style;
  } cases[] = {
      {1, 0, 1},  // Monday
      {2, 0, 2},  // Tuesday
      {3, 0, 4},  // Wednesday gets the Memo
      {4, 0, 3},  // and Thursday the Arrow Link
      {5, 0, 5},  // Friday
      {6, 0, 6},  // Saturday
      {0, 0, 7},  // Sunday
      {4, 3, 8},  // the weekday's style excluded
  };
  for (const auto& c : cases) {
    const auto on_the_day = [&](ScreenFixture& fixture) {
      SetWeekday(fixture, c.weekday);
      fixture.input.excluded_screen = c.excluded;
    };
    EXPECT_EQ(Rendered(ChooseDailyStyle, on_the_day), Rendered(ShownWith(c.style), on_the_day))
        << "weekday " << c.weekday;
  }
}

// The weekday of the day taken as today decides (with /D the chosen day's),
// not the clock's.
TEST(ChooseDailyStyle, TheDayTakenAsTodayDecidesTheStyle) {
  const auto on_a_chosen_saturday = [](ScreenFixture& fixture) {
    SetWeekday(fixture, 1);
    fixture.input.today = CalendarDay{1994, 1, 8, 6};
  };
  EXPECT_EQ(Rendered(ChooseDailyStyle, on_a_chosen_saturday), Rendered(RenderStyle6, on_a_chosen_saturday));
  EXPECT_NE(Rendered(ChooseDailyStyle, on_a_chosen_saturday), Rendered(RenderStyle1, on_a_chosen_saturday));
}

// Display mode: the fixture's screens shown on the console of its platform,
// which opens no file for them.
struct DisplayRun {
  explicit DisplayRun(std::int16_t screen_number) { fixture.input.screen_number = screen_number; }
  ScreenEnd Run() { return ShowNewsScreens(fixture.platform, fixture.console, fixture.input); }
  std::size_t Count(const std::string& text) const {
    std::size_t count = 0;
    for (std::size_t at = console().find(text); at != std::string::npos; at = console().find(text, at + 1)) ++count;
    return count;
  }
  const std::string& console() const { return fixture.platform.console; }

  ScreenFixture fixture;
};

std::string Header(int style) { return "\nThis is style " + std::to_string(style) + "\n"; }

TEST(DisplayMode, ScreenZeroShowsAllEightWithTwoPromptsEach) {
  DisplayRun display(0);
  display.fixture.platform.keys.assign(16, Key::kOther);
  EXPECT_EQ(display.Run(), ScreenEnd::kShown);
  EXPECT_EQ(display.fixture.platform.keys_read, 16);
  EXPECT_EQ(display.Count(kPrompt), 16u);
  EXPECT_EQ(display.console().substr(0, Header(1).size() + kBannerFirstRow.size()), Header(1) + kBannerFirstRow);
  for (int style = 1; style <= 8; ++style) {
    EXPECT_EQ(display.Count(Header(style)), 1u) << style;
    const std::size_t from = display.console().find(Header(style));
    const std::size_t to = style < 8 ? display.console().find(Header(style + 1)) : display.console().size();
    ASSERT_LT(from, to) << style;
    // The header, the ASCII rendering, the prompt, the colour rendering and
    // the prompt again, which ends the block.
    const std::string block = display.console().substr(from, to - from);
    EXPECT_EQ(block.find(kPrompt, block.find(kPrompt) + 1) + kPrompt.size(), block.size()) << style;
  }
  EXPECT_TRUE(display.fixture.platform.files.empty());
  EXPECT_TRUE(display.fixture.platform.calls.empty());
}

// The run then ends with exit status 0 and no closing line.
TEST(DisplayMode, EscAtTheFirstPromptShowsNothingMore) {
  DisplayRun display(0);  // no key scripted: the first key is Esc
  EXPECT_EQ(display.Run(), ScreenEnd::kSysopLeft);
  EXPECT_EQ(display.fixture.platform.keys_read, 1);
  const std::string& console = display.console();
  EXPECT_EQ(console.substr(0, Header(1).size() + kBannerFirstRow.size()), Header(1) + kBannerFirstRow);
  ASSERT_GE(console.size(), kPrompt.size());
  EXPECT_EQ(console.substr(console.size() - kPrompt.size()), kPrompt);
  EXPECT_EQ(display.Count(kPrompt), 1u);
  EXPECT_EQ(console.find("\x1b[37;40;0m"), std::string::npos);  // no colour rendering
  EXPECT_EQ(display.Count(Header(2)), 0u);
}

// Esc at the prompt after a colour rendering: the next style is never shown.
TEST(DisplayMode, EscAtTheSecondPromptShowsNothingMore) {
  DisplayRun display(0);
  display.fixture.platform.keys = {Key::kOther};  // then Esc
  EXPECT_EQ(display.Run(), ScreenEnd::kSysopLeft);
  EXPECT_EQ(display.fixture.platform.keys_read, 2);
  const std::string& console = display.console();
  EXPECT_EQ(display.Count(kPrompt), 2u);
  ASSERT_GE(console.size(), kPrompt.size());
  EXPECT_EQ(console.substr(console.size() - kPrompt.size()), kPrompt);
  EXPECT_NE(console.find("\x1b[37;40;0m"), std::string::npos);  // the Banner in colour
  EXPECT_EQ(display.Count(Header(2)), 0u);
}

// Esc at the one prompt of a single screen leaves out its colour rendering.
TEST(DisplayMode, EscAtThePromptOfOneScreenShowsNothingMore) {
  DisplayRun display(2);
  EXPECT_EQ(display.Run(), ScreenEnd::kSysopLeft);
  const std::string& console = display.console();
  const std::string ascii_end = Sp(15) + P("╚") + Rep("═", 31) + P("Xferview v3.5╝\n");
  EXPECT_EQ(console.substr(0, 16), Sp(15) + P("╔"));
  ASSERT_GE(console.size(), ascii_end.size() + kPrompt.size());
  EXPECT_EQ(console.substr(console.size() - kPrompt.size() - ascii_end.size()), ascii_end + kPrompt);
  EXPECT_EQ(console.find("\x1b[37;40;0m"), std::string::npos);
}

TEST(DisplayMode, OneScreenIsAsciiPromptAndAnsiWithoutHeader) {
  DisplayRun display(2);
  display.fixture.platform.keys = {Key::kOther};
  EXPECT_EQ(display.Run(), ScreenEnd::kShown);
  const std::string& console = display.console();
  const std::string ascii_end = Sp(15) + P("╚") + Rep("═", 31) + P("Xferview v3.5╝\n");
  const std::string ansi_start = P("ESC[37;40;0m") + Sp(15) + P("ESC[33;44;1m╔");
  const std::size_t prompt = console.find(kPrompt);
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(console.substr(0, 16), Sp(15) + P("╔"));
  EXPECT_EQ(console.substr(prompt - ascii_end.size(), ascii_end.size()), ascii_end);
  EXPECT_EQ(console.substr(prompt + kPrompt.size(), ansi_start.size()), ansi_start);
  EXPECT_EQ(display.Count(kPrompt), 1u);
  EXPECT_EQ(display.Count("This is style"), 0u);
}

TEST(CentreText, PadsHalfTheRestInFrontAndNothingBehind) {
  const struct {
    int length;
    int width;
    int pad;
  } cases[] = {
      {25, 40, 7},  {26, 40, 7},                            // the odd column is dropped
      {39, 40, 0},  {40, 40, 0}, {41, 40, 0}, {45, 40, 0},  // a text longer than the width is left alone
      {0, 39, 19},  {0, 41, 20}, {10, 0, 0},  {0, -5, 0},   // divided as signed numbers: no pad below zero
      {24, 70, 23}, {1, 25, 12},
  };
  for (const auto& c : cases) {
    const std::string text(static_cast<std::size_t>(c.length), 'x');
    Slot slot;
    slot.Assign("left over");
    CentreText(slot, text, c.width);
    EXPECT_EQ(slot.view(), Sp(c.pad) + text) << c.length << " in " << c.width;
  }
}

// The news files NEWS.ASC and NEWS.ANS written over old ones.
struct FileRun {
  FileRun() {
    fixture.input.screen_number = 2;
    fixture.platform.files["NEWS.ASC"] = "old ascii\r\n";
    fixture.platform.files["NEWS.ANS"] = "old ansi\r\n";
  }
  // The code of the failure, kNone when all were written; a failure is
  // told by the run, never here.
  ErrorCode Run() {
    const Failure failure = WriteNewsFiles(fixture.platform, fixture.input, paths);
    EXPECT_EQ(fixture.platform.console, "");
    return failure.code;
  }
  ScreenFixture fixture;
  NewsFiles paths{"NEWS.ASC", "NEWS.ANS"};
};

TEST(NewsFiles, AreReplacedWholeWithDosLineEnds) {
  FileRun files;
  EXPECT_EQ(files.Run(), ErrorCode::kNone);
  const std::string ascii = files.fixture.platform.files["NEWS.ASC"];
  const std::string ansi = files.fixture.platform.files["NEWS.ANS"];
  const std::string first_row = Sp(15) + P("╔") + Rep("═", 44) + P("╗\r\n");
  EXPECT_EQ(ascii.substr(0, first_row.size()), first_row);
  EXPECT_EQ(ascii.substr(ascii.size() - 2), "\r\n");
  const std::string ansi_start = P("ESC[37;40;0m") + Sp(15) + P("ESC[33;44;1m╔");
  EXPECT_EQ(ansi.substr(0, ansi_start.size()), ansi_start);
  EXPECT_EQ(ascii.find("old"), std::string::npos);
  EXPECT_EQ(ansi.find("old"), std::string::npos);
}

// Screen number 0 from the configuration chooses by the weekday.
TEST(NewsFiles, ScreenZeroWritesTheStyleOfTheWeekday) {
  const struct {
    int weekday;
    std::string first_line;
  } cases[] = {
      {1, Rep("═", 77) + "\r\n"},                           // Monday: the Banner
      {3, Sp(4) + P("┌─┬") + Rep("─", 58) + P("┬─┐\r\n")},  // Wednesday: the Memo
  };
  for (const auto& c : cases) {
    FileRun files;
    files.fixture.input.screen_number = 0;
    SetWeekday(files.fixture, c.weekday);
    EXPECT_EQ(files.Run(), ErrorCode::kNone);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"].substr(0, c.first_line.size()), c.first_line) << c.weekday;
  }
}

// The new files are committed only at the end: after error 4 or 5 both old
// news files are as they were, whichever call of the operating system
// failed before the renames.
TEST(NewsFiles, AnErrorLeavesTheOldNewsFiles) {
  constexpr ErrorCode kAscii = ErrorCode::kAsciiNewsNotCreated;  // error 4
  constexpr ErrorCode kAnsi = ErrorCode::kAnsiNewsNotCreated;    // error 5
  const struct {
    const char* fault;
    ErrorCode error;
  } cases[] = {
      {"open NEWS.ASC", kAscii},  // the ANSI news file is not touched
      {"open NEWS.ANS", kAnsi},   // the ASCII news file keeps its old content
      {"write NEWS.ASC", kAscii}, {"write NEWS.ANS", kAnsi},   {"finish NEWS.ASC", kAscii},
      {"finish NEWS.ANS", kAnsi}, {"commit NEWS.ASC", kAscii},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    FileRun files;
    files.fixture.platform.faults = {c.fault};
    EXPECT_EQ(files.Run(), c.error);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"], "old ascii\r\n");
    EXPECT_EQ(files.fixture.platform.files["NEWS.ANS"], "old ansi\r\n");
  }
}

// The page of --html goes with the news files: written outside display
// mode only, finished before any rename, renamed in after them; a failure
// is error 17 with the old page kept (unless only the sync of its folder
// failed), and the news files too unless they were renamed in already.
TEST(WebPageFile, GoesWithTheNewsFilesAndKeepsTheOldPageOnAnError) {
  const struct {
    const char* fault;
    bool news_renamed_in;
    bool page_renamed_in;
  } cases[] = {
      {"open www/page.html", false, false},      {"write www/page.html", false, false},
      {"finish www/page.html", false, false},    {"commit www/page.html", true, false},
      {"sync-folder www/page.html", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    FileRun files;
    files.paths.page_path = "www/page.html";
    files.fixture.platform.files["www/page.html"] = "old page\n";
    files.fixture.platform.faults = {c.fault};
    EXPECT_EQ(files.Run(), ErrorCode::kPageNotWritten);
    EXPECT_EQ(files.fixture.platform.files["www/page.html"] == "old page\n", !c.page_renamed_in);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"] == "old ascii\r\n", !c.news_renamed_in);
  }
  FileRun files;
  files.paths.page_path = "www/page.html";
  EXPECT_EQ(files.Run(), ErrorCode::kNone);
  const std::vector<std::string>& calls = files.fixture.platform.calls;
  const auto at = [&calls](const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  EXPECT_LT(at("finish www/page.html"), at("commit NEWS.ASC"));
  EXPECT_LT(at("commit NEWS.ANS"), at("commit www/page.html"));
  EXPECT_NE(at("sync-folder www/page.html"), static_cast<long>(calls.size()));  // a folder of its own
  EXPECT_EQ(files.fixture.platform.files["www/page.html"].rfind("<!DOCTYPE html>\n", 0), 0u);
}

// The page shows the screen in dialect "A" whatever the board's: drawn
// along with the ANSI news file of a board of dialect "A", once more in
// that dialect for any other. Either way the page is the same, and the
// ANSI news file is as it is without a page.
TEST(WebPageFile, ShowsTheScreenOfDialectAWhateverTheBoards) {
  const struct {
    const char* comment;
    std::int16_t screen_number;
    LogType log_type;
  } screens[] = {
      {"the Banner", 1, LogType::kPC},          {"the Crossbar", 2, LogType::kPC},
      {"the Arrow Link", 3, LogType::kPC},      {"the Memo", 4, LogType::kPC},
      {"the Envelope", 5, LogType::kPC},        {"the Plaque", 6, LogType::kPC},
      {"Quality Mail", 7, LogType::kPC},        {"the Notice Board", 8, LogType::kPC},
      {"the weekday's style", 0, LogType::kPC}, {"the publications screen", 1, LogType::kI},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.comment);
    std::string page_of_dialect_a;
    for (const char dialect : {'A', 'G', 'P', 'g'}) {
      SCOPED_TRACE(dialect);
      FileRun with_page;
      with_page.fixture.input.dialect_letter = dialect;
      with_page.fixture.input.screen_number = screen.screen_number;
      with_page.fixture.input.log_type = screen.log_type;
      with_page.fixture.SetPublications({"Weekly Market Letter", "Harbour Tide Tables"});
      with_page.paths.page_path = "NEWS.HTM";
      ASSERT_EQ(with_page.Run(), ErrorCode::kNone);
      const std::string page = with_page.fixture.platform.files["NEWS.HTM"];
      ASSERT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
      if (dialect == 'A') page_of_dialect_a = page;
      EXPECT_EQ(page, page_of_dialect_a);

      FileRun without_page;
      without_page.fixture.input.dialect_letter = dialect;
      without_page.fixture.input.screen_number = screen.screen_number;
      without_page.fixture.input.log_type = screen.log_type;
      without_page.fixture.SetPublications({"Weekly Market Letter", "Harbour Tide Tables"});
      ASSERT_EQ(without_page.Run(), ErrorCode::kNone);
      EXPECT_EQ(with_page.fixture.platform.files["NEWS.ANS"], without_page.fixture.platform.files["NEWS.ANS"]);
      EXPECT_EQ(with_page.fixture.platform.files["NEWS.ASC"], without_page.fixture.platform.files["NEWS.ASC"]);
    }
  }
}

// The cells of the page are those of the screen in dialect "A": the
// Crossbar's first row, as the tables give it, in its colours (bright
// yellow on blue) after the 15 blanks in front of it.
TEST(WebPageFile, ItsCellsAreThoseOfTheAnsiRendering) {
  for (const char dialect : {'A', 'P'}) {
    SCOPED_TRACE(dialect);
    FileRun files;
    files.fixture.input.dialect_letter = dialect;
    files.paths.page_path = "NEWS.HTM";
    ASSERT_EQ(files.Run(), ErrorCode::kNone);
    std::string rule;  // UTF-8, as the page holds it
    for (int i = 0; i < 44; ++i) rule += "\u2550";
    const std::string first_row = "<pre aria-hidden=\"true\"><span class=\"f7 b0\">" + Sp(15) +
                                  "</span><span class=\"f11 b4\">\u2554" + rule + "\u2557</span>";
    EXPECT_NE(files.fixture.platform.files["NEWS.HTM"].find(first_row), std::string::npos)
        << files.fixture.platform.files["NEWS.HTM"];
  }
}

// The chart of the network's last days stands below the screen when the
// run has days for it.
TEST(WebPageFile, HasTheChartWhenThereAreDays) {
  const std::vector<DayFigures> days = {{CalendarDay{1994, 1, 2, 0}, true, 4, 5, "14:05", 1},
                                        {CalendarDay{1994, 1, 3, 1}, true, 9, 17, "14:20", 1}};
  const std::vector<DayFigures> no_days;
  const struct {
    const std::vector<DayFigures>* days;
    bool chart;
  } cases[] = {{nullptr, false}, {&no_days, false}, {&days, true}};
  for (const auto& c : cases) {
    FileRun files;
    files.paths.page_path = "NEWS.HTM";
    files.paths.chart_days = c.days;
    ASSERT_EQ(files.Run(), ErrorCode::kNone);
    const std::string& page = files.fixture.platform.files["NEWS.HTM"];
    EXPECT_EQ(page.find("<figure class=\"traffic-chart\"") != std::string::npos, c.chart);
    EXPECT_EQ(page.find("Metropolitan Relay Net 1: messages of the last 2 days") != std::string::npos, c.chart);
  }
}

// Both files are complete before either is renamed in, and the renames
// follow each other; then the folder of each rename is synced, each file's
// own, as links may have led them into different folders whatever the
// paths say.
TEST(NewsFiles, BothAreFinishedBeforeEitherIsRenamedIn) {
  for (const auto& [ascii_path, ansi_path] : std::vector<std::pair<const char*, const char*>>{
           {"NEWS.ASC", "NEWS.ANS"},
           {"bbs/NEWS.ASC", "bbs/NEWS.ANS"},
           {"bbs\\NEWS.ASC", "bbs\\NEWS.ANS"},
           {"NEWS.ASC", "ansi/NEWS.ANS"},
       }) {
    SCOPED_TRACE(ansi_path);
    FileRun files;
    files.paths.ascii_path = ascii_path;
    files.paths.ansi_path = ansi_path;
    EXPECT_EQ(files.Run(), ErrorCode::kNone);
    std::vector<std::string> steps;
    for (const std::string& call : files.fixture.platform.calls) {
      if (call.rfind("open", 0) != 0) steps.push_back(call);
    }
    const std::string ascii = ascii_path;
    const std::string ansi = ansi_path;
    // The pair's record stands from before the first rename until both
    // folders are synced.
    EXPECT_EQ(steps, (std::vector<std::string>{"finish " + ascii, "finish " + ansi, "record-commit " + ascii,
                                               "commit " + ascii, "commit " + ansi, "sync-folder " + ascii,
                                               "sync-folder " + ansi, "end-record " + ascii}));
  }
}

// Without the record of the pair's commit nothing is renamed: error 4, the
// old pair kept.
TEST(NewsFiles, RecordOfTheCommitThatCannotBeMadeKeepsTheOldPair) {
  FileRun files;
  files.fixture.platform.files["NEWS.ASC"] = "old ascii";
  files.fixture.platform.files["NEWS.ANS"] = "old ansi";
  files.fixture.platform.faults.insert("record NEWS.ASC");
  EXPECT_EQ(files.Run(), ErrorCode::kAsciiNewsNotCreated);
  EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"], "old ascii");
  EXPECT_EQ(files.fixture.platform.files["NEWS.ANS"], "old ansi");
}

// A second rename that fails takes the first one back: the old pair stays.
// What fails after both renames cannot take them back, but is told.
TEST(NewsFiles, FailuresAfterARenameAreTold) {
  const struct {
    std::set<std::string> faults;
    ErrorCode error;
    bool ascii_new;
    bool ansi_new;
    const char* ansi_path = "NEWS.ANS";
  } cases[] = {
      {{"commit NEWS.ANS"}, ErrorCode::kAnsiNewsNotCreated, false, false},
      // The old ASCII file could not be put back: the pair is not whole.
      {{"commit NEWS.ANS", "undo NEWS.ASC"}, ErrorCode::kAnsiNewsNotCreated, true, false},
      {{"sync-folder NEWS.ASC"}, ErrorCode::kAsciiNewsNotCreated, true, true},
      // The ANSI news file's own folder, when it lies in another one.
      {{"sync-folder ansi/NEWS.ANS"}, ErrorCode::kAnsiNewsNotCreated, true, true, "ansi/NEWS.ANS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.faults.rbegin());
    FileRun files;
    files.paths.ansi_path = c.ansi_path;
    files.fixture.platform.files[c.ansi_path] = "old ansi\r\n";
    files.fixture.platform.faults = c.faults;
    EXPECT_EQ(files.Run(), c.error);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"] == "old ascii\r\n", !c.ascii_new);
    EXPECT_EQ(files.fixture.platform.files[c.ansi_path] == "old ansi\r\n", !c.ansi_new);
  }
}

// The UTF-8 bulletin of --utf8 is committed with the news files: finished
// before any rename, renamed in straight after them, and a failure of its
// own (error 25) before or at its rename leaves all three old files.
TEST(Utf8Bulletin, IsCommittedWithTheNewsFiles) {
  const struct {
    const char* fault;
    bool news_renamed_in;
    bool bulletin_renamed_in;
  } cases[] = {
      {"open NEWS.UTF", false, false},   {"write NEWS.UTF", false, false},     {"finish NEWS.UTF", false, false},
      {"commit NEWS.UTF", false, false}, {"sync-folder NEWS.UTF", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    FileRun files;
    files.paths.utf8_path = "NEWS.UTF";
    files.fixture.platform.files["NEWS.UTF"] = "old utf8\r\n";
    files.fixture.platform.faults = {c.fault};
    EXPECT_EQ(files.Run(), ErrorCode::kUtf8NewsNotWritten);
    EXPECT_EQ(files.fixture.platform.files["NEWS.UTF"] == "old utf8\r\n", !c.bulletin_renamed_in);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ASC"] == "old ascii\r\n", !c.news_renamed_in);
    EXPECT_EQ(files.fixture.platform.files["NEWS.ANS"] == "old ansi\r\n", !c.news_renamed_in);
  }
  FileRun files;
  files.paths.utf8_path = "NEWS.UTF";
  EXPECT_EQ(files.Run(), ErrorCode::kNone);
  std::vector<std::string> steps;
  for (const std::string& call : files.fixture.platform.calls) {
    if (call.rfind("open", 0) != 0) steps.push_back(call);
  }
  // The record of the commit names the news pair alone: the UTF-8 bulletin
  // is renamed in after the pair is whole.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"finish NEWS.ASC", "finish NEWS.ANS", "finish NEWS.UTF", "record-commit NEWS.ASC",
                                      "commit NEWS.ASC", "commit NEWS.ANS", "commit NEWS.UTF", "sync-folder NEWS.ASC",
                                      "sync-folder NEWS.ANS", "sync-folder NEWS.UTF", "end-record NEWS.ASC"}));
}

// Its characters: the box of the Crossbar, "╔" (U+2554) and "═" (U+2550)
// in UTF-8 where the ANSI news file has their CP437 bytes 0xC9 and 0xCD;
// the colours and line ends as they are. A board of the @-codes gets the
// ANSI rendering all the same.
TEST(Utf8Bulletin, HoldsTheAnsiRenderingsCharactersInUtf8) {
  for (const char dialect : {'A', 'G', 'X'}) {
    SCOPED_TRACE(dialect);
    FileRun files;
    files.fixture.input.dialect_letter = dialect;
    files.paths.utf8_path = "NEWS.UTF";
    EXPECT_EQ(files.Run(), ErrorCode::kNone);
    const std::string utf8 = files.fixture.platform.files["NEWS.UTF"];
    const std::string start = "\x1b[37;40;0m" + Sp(15) + "\x1b[33;44;1m\xE2\x95\x94\xE2\x95\x90";
    EXPECT_EQ(utf8.substr(0, start.size()), start);
    EXPECT_EQ(utf8.find('\xCD'), std::string::npos);
    EXPECT_EQ(utf8.substr(utf8.size() - 2), "\r\n");
  }
}

// The size of the terminal is told before the first screen when it is
// smaller than 80 by 25, and the screens follow as on any terminal; a
// console that is not a terminal gets no such line.
TEST(DisplayMode, TerminalSmallerThanTheScreensIsToldOnce) {
  const struct {
    std::optional<TerminalSize> size;
    const char* told;  // nullptr: nothing
  } cases[] = {
      {std::nullopt, nullptr},
      {TerminalSize{80, 25}, nullptr},
      {TerminalSize{132, 50}, nullptr},
      {TerminalSize{79, 25}, "===> The screens need a terminal of 80 by 25; this one is 79 by 25.\n"},
      {TerminalSize{80, 24}, "===> The screens need a terminal of 80 by 25; this one is 80 by 24.\n"},
      {TerminalSize{200, 10}, "===> The screens need a terminal of 80 by 25; this one is 200 by 10.\n"},
      {TerminalSize{40, 12}, "===> The screens need a terminal of 80 by 25; this one is 40 by 12.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told == nullptr ? "nothing told" : c.told);
    DisplayRun display(0);
    display.fixture.platform.terminal_size = c.size;
    display.fixture.platform.keys.assign(16, Key::kOther);
    EXPECT_EQ(display.Run(), ScreenEnd::kShown);
    const std::string told = c.told == nullptr ? "" : c.told;
    EXPECT_EQ(display.console().substr(0, told.size() + Header(1).size()), told + Header(1));
    EXPECT_EQ(display.Count("===> The screens need"), c.told == nullptr ? 0u : 1u);
    EXPECT_EQ(display.Count(kPrompt), 16u);
  }
}

// News files are for the callers' terminals, which have their own size.
TEST(NewsFiles, NoTerminalSizeIsTold) {
  FileRun files;
  files.fixture.platform.terminal_size = TerminalSize{40, 12};
  EXPECT_EQ(files.Run(), ErrorCode::kNone);
  EXPECT_EQ(files.fixture.platform.console, "");
}

// The DOS console homes the cursor when ESC[2J clears it, today's terminals
// do not: on the console each ESC[2J is followed by ESC[H, in the news files
// it stands alone.
TEST(ClearedScreens, AreHomedOnTheConsoleOnly) {
  const struct {
    const char* comment;
    std::int16_t style;
    LogType log_type;
  } cases[] = {
      {"the Plaque", 6, LogType::kPC},
      {"the publications screen", 1, LogType::kI},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    DisplayRun display(c.style);
    display.fixture.input.log_type = c.log_type;
    display.fixture.platform.keys = {Key::kOther};
    EXPECT_EQ(display.Run(), ScreenEnd::kShown);
    EXPECT_EQ(display.Count("\x1b[2J"), 1u);
    EXPECT_EQ(display.Count("\x1b[2J\x1b[H"), 1u);

    FileRun files;
    files.fixture.input.screen_number = c.style;
    files.fixture.input.log_type = c.log_type;
    EXPECT_EQ(files.Run(), ErrorCode::kNone);
    const std::string ansi = files.fixture.platform.files["NEWS.ANS"];
    const std::size_t clear = ansi.find("\x1b[2J");
    ASSERT_NE(clear, std::string::npos);
    EXPECT_EQ(ansi.find("\x1b[H"), std::string::npos);
    EXPECT_EQ(ansi.substr(clear, 9), "\x1b[2J\x1b[46m");
  }
}

}  // namespace
}  // namespace xferview
