/*
 * Follows a template from a file in the fixture's platform through LoadNewsTemplate to the news
 * streams, the console in display mode and the written news files. TemplateRun stores the template
 * under one path and keeps the loaded result, so a test must load before it shows or writes; its
 * Render does both steps. Dialect A is compared byte for byte and then serves as the reference for
 * the @-code dialects, which are compared by their cells.
 */
#include "screens/template_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "screens/news_screens.h"
#include "screens/screen_test_support.h"
#include "text/at_codes_test_support.h"

namespace xferview {
namespace {

using screen_test::ScreenFixture;

constexpr char kTemplatePath[] = "ART/MAIL.ANS";
const std::string kPrompt = "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n";

// A screen with colours, a cursor move, a full row and a field of each
// kind, saved with a SAUCE record as an editor saves it.
const std::string kArt =
    "\x1b[0m\x1b[2J\x1b[1;33;44m @BBS:^30@ \x1b[0m\r\n"
    "\x1b[5C\x1b[36m\xda\xc4 @NETWORK:>10@ \xc4\xbf\r\n"
    "\x1b[37;41m" +
    std::string(80, '\xb1') +
    "\x1b[0m"
    "in @IMPORTED:3@ out @EXPORTED:>3@ @STAMP@ @DATE@ @WEEKDAY@ @TIME@ v@VERSION@\r\n"
    "\x1b[5;32m@PUBCOUNT@: @PUBLICATIONS@\x1b[0m\r\n";

// Appends an end-of-file character and 94 + 12 + 22 = 128 bytes, the fixed size of a SAUCE record.
// The 12 bytes need their explicit length: built from the literal alone, the string would stop at
// its first zero byte.
std::string WithSauce(const std::string& art) {
  std::string record = "SAUCE00" + std::string(87, ' ');
  record += std::string("\x01\x01\x50\x00\x19\x00\x00\x00\x00\x00\x00\x00", 12);
  record += std::string(22, '\0');
  return art + "\x1a" + record;
}

struct TemplateRun : ScreenFixture {
  explicit TemplateRun(char dialect = 'A', const std::string& art = kArt) : ScreenFixture(dialect) {
    platform.files[kTemplatePath] = WithSauce(art);
  }
  // Loads the template of kTemplatePath; a failure is told by the run,
  // never here.
  Failure Load() {
    // Loading must report through the returned failure alone, so the console has to stay empty
    // even when the template is refused.
    const Failure failure = LoadNewsTemplate(platform, kTemplatePath, news_template);
    EXPECT_EQ(platform.console, "");
    return failure;
  }
  // Loads the template and renders it into the fixture's streams; the
  // code of the failure that stopped it, kNone when it was rendered.
  ErrorCode Render() {
    const Failure failure = Load();
    if (failure.failed()) return failure.code;
    NewsScreen screen = Screen();
    EXPECT_EQ(RenderNewsTemplate(screen, news_template), ScreenEnd::kShown);
    return ErrorCode::kNone;
  }
  NewsTemplate news_template;
};

// The cells of an ANSI news file, as a terminal shows it.
AnsiTerminal ShownAnsi(const std::string& ansi) {
  AnsiTerminal terminal;
  // The news stream ends its lines with "\n" alone, which would move a terminal down without going
  // back to the first column; hence the "\r" put in here.
  for (const char c : ansi) terminal.Play(c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1));
  return terminal;
}

void ExpectSameCells(const AnsiTerminal& got, const AnsiTerminal& expected, const std::string& label) {
  ASSERT_EQ(got.painted_rows(), expected.painted_rows()) << label;
  for (int row = 0; row < expected.painted_rows(); ++row) {
    for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
      EXPECT_EQ(got.At(row, column), expected.At(row, column))
          << label << ": row " << row + 1 << ", column " << column + 1;
    }
  }
}

// The full row has no line end in the template. The terminal wraps after column 80, so in the
// ASCII text "in" starts a row of its own, and the cursor move becomes five blanks.
TEST(TemplateScreen, DialectAIsTheTemplateAsDrawnWithItsFieldsFilled) {
  TemplateRun fixture('A');
  ASSERT_EQ(fixture.Render(), ErrorCode::kNone);
  // The name's 24 characters get 3 blanks on each side in "^30", the network name is cut to
  // "Metropolit" by ">10", and 9 and 17 are padded to 3 on opposite sides. The SAUCE record leaves
  // no trace.
  EXPECT_EQ(fixture.ansi.All(),
            "\x1b[0m\x1b[2J\x1b[1;33;44m    The Harbour Lights BBS!!    \x1b[0m\n"
            "\x1b[5C\x1b[36m\xda\xc4 Metropolit \xc4\xbf\n"
            "\x1b[37;41m" +
                std::string(80, '\xb1') +
                "\x1b[0m"
                "in 9   out  17 14:20 on 01-03-94 01-03-94 Monday 2:30pm v3.5\n"
                "\x1b[5;32m0: \x1b[0m\n");
  // The ASCII news file: the same cells' characters, trailing blanks cut.
  EXPECT_EQ(fixture.ascii.All(),
            "    The Harbour Lights BBS!!\n"
            "     \xda\xc4 Metropolit \xc4\xbf\n" +
                std::string(80, '\xb1') +
                "\n"
                "in 9   out  17 14:20 on 01-03-94 01-03-94 Monday 2:30pm v3.5\n"
                "0:\n");
}

TEST(TemplateScreen, TheAtCodeDialectsPaintTheCellsOfDialectA) {
  TemplateRun ansi('A');
  ASSERT_EQ(ansi.Render(), ErrorCode::kNone);
  const AnsiTerminal drawn = ShownAnsi(ansi.ansi.All());
  // Case counts: g and a are not G and A, and get plain @-codes just as X does.
  for (const char dialect : {'G', 'g', 'a', 'X'}) {
    TemplateRun at_codes(dialect);
    ASSERT_EQ(at_codes.Render(), ErrorCode::kNone);
    std::string text = at_codes.ansi.All();
    // "@NOMORE" heads dialect G as it heads the styles; no other.
    const std::string no_more = "@NOMORE";
    EXPECT_EQ(text.starts_with(no_more), dialect == 'G') << dialect;
    if (dialect == 'G') text.erase(0, no_more.size());
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << dialect;
    AnsiTerminal read_back;
    at_codes_test::PlayAtCodes(text, read_back);
    ExpectSameCells(read_back, drawn, std::string("dialect ") + dialect);
    EXPECT_EQ(at_codes.ascii.All(), ansi.ascii.All()) << dialect;
  }
}

TEST(TemplateScreen, ATypeILogListsItsPublications) {
  // Three titles take the field's row and the two empty rows under it, so "footer" stays on the
  // fourth. Lower titles have 15 blanks before them: 13 columns left of the field and 2 from
  // centring in 24.
  TemplateRun fixture('A', "@DATE@ @PUBCOUNT:>2@ [@PUBLICATIONS:^24@]\r\n\r\n\r\nfooter");
  // Without this type the list stays empty and the count 0, whatever publications are set; it also
  // gives the date its slashes.
  fixture.input.log_type = LogType::kI;
  fixture.SetPublications({"Weekly Market Letter", "City Council Minutes", "Harbour Tide Tables"});
  ASSERT_EQ(fixture.Render(), ErrorCode::kNone);
  EXPECT_EQ(fixture.ascii.All(),
            "01/03/94  3 [  Weekly Market Letter  ]\n"
            "               City Council Minutes\n"
            "               Harbour Tide Tables\n"
            "footer\n");
}

TEST(TemplateScreen, TheClockGivesTheTimeAndTheDayItsNames) {
  TemplateRun fixture('A', "@TIME@|@WEEKDAY@|@LONGDATE@|@DATE@");
  // The 6 is the weekday, counted from Sunday as 0; 9 and 5 are hour and minute. The hour is shown
  // without a leading zero, the minute with one.
  fixture.SetClock(ClockReading{1994, 1, 8, 6, 9, 5});
  ASSERT_EQ(fixture.Render(), ErrorCode::kNone);
  EXPECT_EQ(fixture.ascii.All(), "9:05am|Saturday|Saturday, January 8, 1994|01-08-94\n");
}

TEST(TemplateScreen, DisplayModeShowsTheTemplateOnceWhateverTheScreenNumber) {
  for (const std::int16_t screen_number : std::initializer_list<std::int16_t>{0, 3}) {
    TemplateRun fixture('A', "\x1b[32m@BBS@\r\n");
    fixture.input.screen_number = screen_number;
    // More keys than needed are ready, so the keys_read of 1 below proves a single pause.
    fixture.platform.keys.assign(16, Key::kOther);
    ASSERT_FALSE(fixture.Load().failed());
    EXPECT_EQ(ShowNewsScreens(fixture.platform, fixture.console, fixture.input, &fixture.news_template),
              ScreenEnd::kShown);
    EXPECT_EQ(fixture.platform.console, "The Harbour Lights BBS!!\n" + kPrompt + "\x1b[32mThe Harbour Lights BBS!!\n")
        << screen_number;
    EXPECT_EQ(fixture.platform.keys_read, 1);
  }
}

TEST(TemplateScreen, EscAtThePauseLeavesOutTheTemplateAsDrawn) {
  // No keys are set here, and the pause ends with the sysop leaving. By then the characters and
  // the prompt are out, the drawn template is not.
  TemplateRun fixture('A', "\x1b[32m@BBS@\r\n");
  ASSERT_FALSE(fixture.Load().failed());
  EXPECT_EQ(ShowNewsScreens(fixture.platform, fixture.console, fixture.input, &fixture.news_template),
            ScreenEnd::kSysopLeft);
  EXPECT_EQ(fixture.platform.console, "The Harbour Lights BBS!!\n" + kPrompt);
}

// The page of --html shows the template's cells, not a style's: the same
// page whether it is drawn with the ANSI news file (dialect "A") or apart.
TEST(TemplateScreen, ThePageShowsTheTemplate) {
  std::string page_of_dialect_b;
  // B must run first: its page is stored, then compared with that of A.
  for (const char dialect : {'B', 'A'}) {
    SCOPED_TRACE(dialect);
    TemplateRun fixture(dialect, "\x1b[32mOurOwnScreen @BBS:^30@\r\n");
    fixture.input.screen_number = 1;
    ASSERT_FALSE(fixture.Load().failed());
    const NewsFiles files{"NEWS.ASC", "NEWS.ANS", "NEWS.HTM"};
    ASSERT_FALSE(WriteNewsFiles(fixture.platform, fixture.input, files, &fixture.news_template).failed());
    const std::string& page = fixture.platform.files["NEWS.HTM"];
    EXPECT_NE(page.find("OurOwnScreen"), std::string::npos) << page;
    EXPECT_EQ(page.find("Successful"), std::string::npos) << page;  // the Banner's heading
    EXPECT_EQ(fixture.platform.files["NEWS.ASC"], "OurOwnScreen    The Harbour Lights BBS!!\r\n");
    if (dialect == 'B') page_of_dialect_b = page;
    EXPECT_EQ(page, page_of_dialect_b);
  }
  TemplateRun drawn('A', "\x1b[32mOurOwnScreen @BBS:^30@\r\n");
  ASSERT_FALSE(drawn.Load().failed());
  const NewsFiles files{"NEWS.ASC", "NEWS.ANS", "NEWS.HTM"};
  ASSERT_FALSE(WriteNewsFiles(drawn.platform, drawn.input, files, &drawn.news_template).failed());
  // The three blanks that centre the name are kept here but cut in the ASCII file. Files end their
  // lines with "\r\n", the streams with "\n".
  EXPECT_EQ(drawn.platform.files["NEWS.ANS"], "\x1b[32mOurOwnScreen    The Harbour Lights BBS!!   \r\n");
}

TEST(TemplateScreen, ATemplateThatCannotBeReadIsError19) {
  // A source that does not open and a failed read leave ReadWhole at different points but end in
  // the same error, without a reason text.
  const char* faults[] = {"open ART/MAIL.ANS", "read ART/MAIL.ANS"};
  for (const char* fault : faults) {
    TemplateRun fixture;
    fixture.platform.faults = {fault};
    const Failure failure = fixture.Load();
    EXPECT_EQ(failure.code, ErrorCode::kTemplateNotRead) << fault;
    EXPECT_EQ(failure.reason.view(), "") << fault;
  }
}

TEST(TemplateScreen, ARefusedTemplateIsError20WithItsReason) {
  TemplateRun fixture('A', "\x1b[0m\r\n   @BBS@ @NETWROK:10@\r\n");
  const Failure failure = fixture.Load();
  EXPECT_EQ(failure.code, ErrorCode::kTemplateRefused);
  // 3 blanks, the 5 characters of "@BBS@" and 1 blank put the bad field at column 10: places are
  // counted in the template as written, not as filled.
  EXPECT_EQ(failure.reason.view(), "unknown field @NETWROK:10@ at row 2, column 10");
}

// A file larger than any screen is not read to its end.
TEST(TemplateScreen, ATemplateLargerThanAnyScreenIsError20) {
  // 5 MiB against a limit of 4 MiB. The size is judged before parsing, so the reason names the
  // size and no row.
  TemplateRun fixture('A', std::string(5 << 20, 'x'));
  const Failure failure = fixture.Load();
  EXPECT_EQ(failure.code, ErrorCode::kTemplateRefused);
  EXPECT_EQ(failure.reason.view(), "it is larger than any screen of 80 columns by 900 rows");
}

}  // namespace
}  // namespace xferview
