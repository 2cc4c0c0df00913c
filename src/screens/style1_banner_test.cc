/*
 * Renders the Banner into recording streams, which keep each formatted write as its own entry, so
 * that a row can be picked by index. Widths are checked for the ASCII and colour forms, then
 * selected rows byte for byte, then the counts row when its text outgrows the field. The colour
 * stream opens with a write of colours alone, so its rows sit one index later than the ASCII ones,
 * and two later under dialect G.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using screen_test::P;
using screen_test::PrintedWidth;
using screen_test::Rep;
using screen_test::ScreenFixture;
using screen_test::Sp;

// The printed columns of each row of the Banner's three renderings.
TEST(Banner, EveryRowHasTheWidthOfItsTable) {
  struct Case {
    char dialect;
    bool ascii;  // the ASCII rendering, else the colour rendering
    std::vector<int> cols;
  };
  // The heading and counts rows are 9 + 56 + 8 = 73 columns in ASCII and 9 + 56 + 13 = 78 in
  // colour. The leading 0 is the write that only sets colours.
  const Case cases[] = {
      {'A', true, {77, 73, 46, 73, 77}},
      {'A', false, {0, 78, 78, 78, 78, 78}},
      {'P', false, {0, 78, 78, 78, 78, 78}},
  };
  for (const Case& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.Render(RenderStyle1);
    const auto& writes = c.ascii ? fixture.ascii.writes : fixture.ansi.writes;
    // Stops here on a mismatch, since the loop indexes cols by the row of writes.
    ASSERT_EQ(writes.size(), c.cols.size()) << c.dialect;
    for (std::size_t row = 0; row < writes.size(); ++row) {
      EXPECT_EQ(PrintedWidth(writes[row]), c.cols[row])
          << c.dialect << (c.ascii ? " ASCII" : " colour") << " row " << row + 1;
    }
  }
}

TEST(Banner, AsciiRowsAreTheTablesBytes) {
  ScreenFixture fixture;
  fixture.Render(RenderStyle1);
  const auto& rows = fixture.ascii.writes;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], Rep("═", 77) + "\n");
  // "Last Successful " + 24-character name + " Transfer was at" is 56
  // characters: centred at 57 it gets no leading space.
  EXPECT_EQ(rows[1], Sp(9) + "Last Successful Metropolitan Relay Net 1 Transfer was at" + Sp(8) + "\n");
  EXPECT_EQ(rows[2], Sp(29) + "14:20 on 01-03-94\n");
  EXPECT_EQ(rows[4], Rep("═", 63) + " Xferview v3.5\n");
}

TEST(Banner, ColourRowsDifferFromAsciiWhereTheTableSays) {
  ScreenFixture ansi_fixture('A');
  ansi_fixture.Render(RenderStyle1);
  const auto& ansi = ansi_fixture.ansi.writes;
  ASSERT_EQ(ansi.size(), 6u);
  EXPECT_EQ(ansi[0], P("ESC[37;40;0m"));
  EXPECT_EQ(ansi[1], P("ESC[33;44;1m") + Rep("═", 78) + P("ESC[37;40;0m\n"));
  EXPECT_EQ(ansi[3], P("ESC[33;44;1m") + Sp(29) + "14:20 on 01-03-94" + Sp(32) + P("ESC[37;40;0m\n"));
  EXPECT_EQ(ansi[5], P("ESC[33;44;1m") + Rep("═", 64) + P(" Xferview v3.5ESC[37;40;0m\n"));

  ScreenFixture at_fixture('G');
  at_fixture.Render(RenderStyle1);
  // "@NOMORE" stands in front of the first row, on the same line.
  EXPECT_EQ(at_fixture.ansi.All().substr(0, 11), "@NOMORE@X07");
  // Index 3, not 2, because "@NOMORE" is a write of its own ahead of "@X07" and the rule.
  EXPECT_EQ(at_fixture.ansi.writes[3],
            "@X1E" + Sp(9) + "Last Successful Metropolitan Relay Net 1 Transfer was at" + Sp(13) + "@X07\n");
}

// With 100 and 200 the text is 26 + 5 + 26 = 57 characters in a field of 56, so 73 becomes 74 and
// 78 becomes 79.
TEST(Banner, SixDigitsOfCountsOverrunTheFieldByOne) {
  ScreenFixture fixture;
  fixture.input.imported_count = 100;
  fixture.input.exported_count = 200;
  fixture.Render(RenderStyle1);
  EXPECT_EQ(PrintedWidth(fixture.ascii.writes[3]), 74);
  EXPECT_EQ(PrintedWidth(fixture.ansi.writes[4]), 79);
}

}  // namespace
}  // namespace xferview
