/*
 * Checks the Quality Mail frame by rendering it through a ScreenFixture and comparing chosen
 * writes byte for byte. The ASCII test fixes the frame's geometry, the colour test adds the colour
 * changes for the ANSI and @-code forms, and the last test varies the names and counts to pin down
 * the centring. Colour logs start with a write that has no line end, so their indices run one
 * ahead of the ASCII rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using screen_test::ExpectAsciiRow;
using screen_test::P;
using screen_test::Rep;
using screen_test::ScreenFixture;
using screen_test::Sp;

TEST(QualityMail, AsciiRowsAreTheTablesBytes) {
  ScreenFixture fixture('A');
  fixture.Render(RenderStyle7);
  const auto& rows = fixture.ascii.writes;
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], Sp(5) + P("╔") + Rep("═", 70) + P("╗\n"));
  // A 24-character name centred at 25 gets no leading space.
  EXPECT_EQ(rows[2], Sp(5) + P("║  ε ") + Rep(">", 7) + Sp(10) + "The Harbour Lights BBS!! " + Sp(12) + Rep("<", 8) +
                         ")" + Sp(3) + P("║\n"));
  // Four columns of post, 26 spaces, 7 letters, 28 spaces, 3 of post and 2 spaces make 70.
  EXPECT_EQ(rows[3], Sp(5) + P("║ ┌┴┐") + Sp(26) + "and the" + Sp(28) + P("┌┴┐  ║\n"));
  EXPECT_EQ(rows[7], Sp(5) + P("║") + Sp(24) + "14:20 on 01-03-94" + Sp(29) + P("║\n"));
  // The program name and version take 13 columns of the rule: 53 + 13 + 4 = 70.
  EXPECT_EQ(rows[9], Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\n"));
}

TEST(QualityMail, ColourRowsAreTheTablesBytes) {
  ScreenFixture ansi_fixture('A');
  ansi_fixture.Render(RenderStyle7);
  const auto& ansi = ansi_fixture.ansi.writes;
  ASSERT_EQ(ansi.size(), 11u);
  EXPECT_EQ(ansi[0], P("ESC[0;1;34;40m"));
  EXPECT_EQ(ansi[3], Sp(5) + P("║  ESC[35mε ESC[5;31m") + Rep(">", 7) + Sp(10) +
                         P("ESC[0;1;35mThe Harbour Lights BBS!! ") + Sp(12) + P("ESC[5;31m") + Rep("<", 8) +
                         P("ESC[0;1;35m)") + Sp(3) + P("ESC[34m║\n"));
  // The reset belongs to the same write as the bottom rule, after its line end, so it adds no
  // twelfth entry.
  EXPECT_EQ(ansi[10], Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\nESC[0m"));

  // 'G' is the dialect that could bring a "@NOMORE" heading. The count of 11 and "@X09" as the
  // first write show that this screen gets none.
  ScreenFixture at_fixture('G');
  at_fixture.Render(RenderStyle7);
  const auto& at = at_fixture.ansi.writes;
  ASSERT_EQ(at.size(), 11u);
  EXPECT_EQ(at[0], "@X09");
  // An ANSI sequence among the @-codes, before the ")".
  EXPECT_EQ(at[3], Sp(5) + P("║  @X0Dε @X84") + Rep(">", 7) + Sp(10) + "@X0DThe Harbour Lights BBS!! " + Sp(12) +
                       "@X84" + Rep("<", 8) + P("ESC[0;1;35m)") + Sp(3) + P("@X09║\n"));
  // "@X09" stands between the two spaces before the border.
  EXPECT_EQ(at[4], Sp(5) + P("║ @X0D┌┴┐") + Sp(26) + "@X0Eand the" + Sp(28) + P("@X0D┌┴┐ @X09 ║\n"));
  // The 24-character network name leaves one column of its 25, which appears as the space after
  // the name and before the 19 fixed ones.
  EXPECT_EQ(at[5], Sp(5) + P("║ @X0D├ ┤") + Sp(17) + "@X04Metropolitan Relay Net 1 " + Sp(19) + P("@X0D├ ┤  @X09║\n"));
  EXPECT_EQ(at[10], Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\nESC[0m"));
}

// An odd number of spare columns puts the extra space on the right: 22 characters leave 3, split
// as 1 and 2, while 23 and 21 divide evenly.
TEST(QualityMail, CentredSlots) {
  struct Case {
    const char* what;
    const char* bbs_name;
    int imported;
    int exported;
    std::size_t row;  // of the ASCII rendering, from 0
    std::string expected;
  };
  // The left part is 21 columns and the right part 24, so a slot of exactly 25 completes the 70.
  const std::string arrow_left = Sp(5) + P("║  ε ") + Rep(">", 7) + Sp(10);
  const std::string arrow_right = Sp(12) + Rep("<", 8) + ")" + Sp(3) + P("║\n");
  const Case cases[] = {
      // (25 - length) / 2 leading spaces, the rest padded by "%-25s".
      {"23 characters", "Harbour Lights BBS Club", 9, 17, 2, arrow_left + " Harbour Lights BBS Club " + arrow_right},
      {"22 characters", "Harbour Lights BBS Clu", 9, 17, 2, arrow_left + " Harbour Lights BBS Clu  " + arrow_right},
      {"21 characters", "Harbour Lights BBS Cl", 9, 17, 2, arrow_left + "  Harbour Lights BBS Cl  " + arrow_right},
      // 49 characters centred at 58: 4 leading spaces.
      {"7 and 12", "The Harbour Lights BBS!!", 7, 12, 8,
       Sp(5) + P("║") + Sp(5) + Sp(4) + "with 7 messages imported and 12 messages exported" + Sp(5) + Sp(7) + P("║\n")},
      // Two six-character counts fill the 58 columns exactly.
      {"two negative counts", "The Harbour Lights BBS!!", -32768, -32767, 8,
       Sp(5) + P("║") + Sp(5) + "with -32768 messages imported and -32767 messages exported" + Sp(7) + P("║\n")},
  };
  // The network name and stamp keep the fixture's defaults; each case looks at the BBS row, 2, or
  // the counts row, 8.
  for (const Case& c : cases) {
    ScreenFixture fixture('A');
    fixture.input.bbs_name.Assign(c.bbs_name);
    fixture.SetCounts(c.imported, c.exported);
    ExpectAsciiRow(fixture, RenderStyle7, c.row, c.expected, c.what);
  }
}

}  // namespace
}  // namespace xferview
