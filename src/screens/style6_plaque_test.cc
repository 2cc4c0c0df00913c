#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

using screen_test::ExpectAsciiRow;
using screen_test::P;
using screen_test::PrintedWidth;
using screen_test::Rep;
using screen_test::ScreenFixture;
using screen_test::Sp;

// The ANSI rendering places the cursor, so each write is checked against
// the cells it paints: its printed width is the sum of their columns.
TEST(Plaque, EachAnsiWritePaintsItsCells) {
  // A run of painted cells on one row. Both ends are inclusive, so columns 8 to 68 are 68 - 8 + 1
  // = 61 cells.
  struct Cells {
    int row;
    int first;
    int last;
  };
  // Entry i lists the runs of print i, in painting order. Print 2 has 87 spaces: 80 fill row 2 and
  // 7 wrap onto row 3, which print 3 then paints again from column 1. From row 4 to row 15 columns
  // 69 and 70 are absent, since the cursor steps over them and nothing is printed there.
  const std::vector<std::vector<Cells>> writes = {
      {{1, 1, 80}},                                          // 1
      {{2, 1, 80}, {3, 1, 7}},                               // 2
      {{3, 1, 7}, {3, 8, 56}},                               // 3
      {{3, 57, 68}, {3, 69, 80}, {4, 1, 7}, {4, 8, 68}, {4, 71, 80}},  // 4
      {{5, 1, 7}, {5, 8, 68}, {5, 71, 80}},                  // 5
      {{6, 1, 7}, {6, 8, 68}, {6, 71, 80}},                  // 6
      {{7, 1, 7}, {7, 8, 68}, {7, 71, 80}},                  // 7
      {{8, 1, 7}, {8, 8, 35}},                               // 8
      {{8, 36, 68}, {8, 71, 80}},                            // 9
      {{9, 1, 7}, {9, 8, 68}, {9, 71, 80}},                  // 10
      {{10, 1, 7}, {10, 8, 68}},                             // 11
      {{10, 71, 80}, {11, 1, 7}, {11, 8, 68}, {11, 71, 80}},  // 12
      {{12, 1, 7}, {12, 8, 68}, {12, 71, 80}},               // 13
      {{13, 1, 7}, {13, 8, 68}, {13, 71, 80}},               // 14
      {{14, 1, 7}, {14, 8, 68}, {14, 71, 80}},               // 15
      {{15, 1, 7}, {15, 8, 55}},                             // 16
      {{15, 56, 68}, {15, 71, 80}},                          // 17
      {{16, 1, 9}, {16, 71, 80}},                            // 18
      {{17, 1, 80}},                                         // 19
      {{18, 1, 80}},                                         // 20
  };
  ScreenFixture fixture('A');
  fixture.Render(RenderStyle6);
  const auto& ansi = fixture.ansi.writes;
  // Stops the test on a mismatch, since the loop takes its limit from the table and would index
  // past the end of a shorter capture.
  ASSERT_EQ(ansi.size(), writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    int cells = 0;
    // Print 4, for example, sums to 12 + 12 + 7 + 61 + 10 = 102. Escape sequences, cursor steps
    // included, must not count in the printed width for this to match.
    for (const Cells& run : writes[i]) cells += run.last - run.first + 1;
    EXPECT_EQ(PrintedWidth(ansi[i]), cells) << "write " << i + 1;
    // A line end would take the cursor away from the row that the sequences chose for it.
    EXPECT_EQ(ansi[i].find('\n'), std::string::npos) << "write " << i + 1;
  }
}

TEST(Plaque, AsciiRowsAreTheTablesBytes) {
  ScreenFixture fixture('A');
  fixture.Render(RenderStyle6);
  const auto& rows = fixture.ascii.writes;
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], Sp(8) + P("╔") + Rep("═", 59) + P("╗\n"));
  // A 24-character BBS name: 2 spaces in the name slot.
  EXPECT_EQ(rows[2], Sp(8) + P("║") + Sp(16) + "  The Harbour Lights BBS!!" + Sp(2) + Sp(15) + P("║\n"));
  // A 24-character network name fills the member and heading slots exactly.
  EXPECT_EQ(rows[4], Sp(8) + P("║") + Sp(5) + "Is a proud member of the Metropolitan Relay Net 1" + Sp(5) + P("║\n"));
  EXPECT_EQ(rows[6], Sp(8) + P("║") + Sp(28) + "Our" + Sp(28) + P("║\n"));
  EXPECT_EQ(rows[8], Sp(8) + P("║ Last Successful Metropolitan Relay Net 1 Transfer was at  ║\n"));
  // The stamp has 17 characters where the format asks for at least 16, so it takes 17 columns and
  // the row closes at 21 + 17 + 21 = 59, the width of the rule above.
  EXPECT_EQ(rows[9], Sp(8) + P("║") + Sp(21) + "14:20 on 01-03-94" + Sp(21) + P("║\n"));
  EXPECT_EQ(rows[12], Sp(8) + P("╚") + Rep("═", 59) + P("╝\n"));
}

TEST(Plaque, ColourRowsAreTheTablesBytes) {
  ScreenFixture ansi_fixture('A');
  ansi_fixture.Render(RenderStyle6);
  const auto& ansi = ansi_fixture.ansi.writes;
  // The highest index used below is 19, so the size is settled before any element is read.
  ASSERT_EQ(ansi.size(), 20u);
  EXPECT_EQ(ansi[0], P("ESC[40mESC[2JESC[46m") + Sp(80));
  EXPECT_EQ(ansi[1], P("ESC[2;1H") + Sp(87));
  EXPECT_EQ(ansi[4], P("ESC[5;1H") + Sp(7) + P("ESC[44m") + Sp(17) + P("ESC[0;1;31;44m  The Harbour Lights BBS!!  ") +
                         Sp(16) + P("ESC[2CESC[46m") + Sp(10) + P("ESC[40m"));
  // Print 11 ended by saving the cursor at column 71 of row 10. This one restores it, finishes
  // that row with 10 spaces and only then moves to row 11, so the two must stay in this order.
  EXPECT_EQ(ansi[11], P("ESC[uESC[46m") + Sp(10) + P("ESC[11;1H") + Sp(7) +
                          P("ESC[44m  ESC[33mLast Successful Metropolitan Relay Net 1 Transfer was at") + Sp(3) +
                          P("ESC[2CESC[46m") + Sp(10));
  // 9 + 61 + 10 = 80 columns, of which the middle 61 are stepped over. No colour is set here: the
  // cyan is still in force from the end of the print before.
  EXPECT_EQ(ansi[17], P("ESC[16;1H") + Sp(9) + P("ESC[61C") + Sp(10));
  // The last write returns to normal colours.
  EXPECT_EQ(ansi[19], P("ESC[18;1H") + Sp(80) + P("ESC[0m"));

  ScreenFixture at_fixture('P');
  at_fixture.Render(RenderStyle6);
  // With 'P' the @-code text arrives in the same list that held the ANSI text above.
  const auto& at = at_fixture.ansi.writes;
  ASSERT_EQ(at.size(), 18u);
  EXPECT_EQ(at[0], "@X07\n\n@X37" + Sp(80));
  EXPECT_EQ(at[4], Sp(7) + "@X17" + Sp(19) + "@X1C  The Harbour Lights BBS!!  " + Sp(20) + "@X07  @X37" + Sp(4));
  EXPECT_EQ(at[10], Sp(7) + "@X1E" + Sp(4) + "Last Successful Metropolitan Relay Net 1 Transfer was at" + Sp(7) +
                        "@X07  @X37" + Sp(4));
  EXPECT_EQ(at[15], Sp(8) + "@X07" + Sp(68) + "@X37" + Sp(4));
  // The 82 columns here and the 81 before them make up for the 78 and 79 of prints 2 and 3, so the
  // painting ends on a full row.
  EXPECT_EQ(at[17], Sp(82) + "@X07");
}

TEST(Plaque, SlotsOfOtherValues) {
  struct Case {
    const char* what;
    const char* bbs_name;
    const char* stamp;
    int imported;
    int exported;
    std::size_t row;  // of the ASCII rendering, from 0
    std::string expected;
    int cols;
  };
  const Case cases[] = {
      // An empty BBS name: 14 spaces, printed in 28 columns.
      {"empty BBS name", "", "14:20 on 01-03-94", 9, 17, 2, Sp(8) + P("║") + Sp(16) + Sp(28) + Sp(15) + P("║\n"), 69},
      // 49 characters centred at 56: 3 leading spaces.
      {"7 and 12", "The Harbour Lights BBS!!", "14:20 on 01-03-94", 7, 12, 10,
       Sp(8) + P("║ ") + Sp(3) + "with 7 messages imported and 12 messages exported" + Sp(4) + P("  ║\n"), 69},
      // Exactly 56 characters: no leading space.
      {"two five-digit counts", "The Harbour Lights BBS!!", "14:20 on 01-03-94", 12345, 23456, 10,
       Sp(8) + P("║ with 12345 messages imported and 23456 messages exported  ║\n"), 69},
      // Longer than 56: the border moves out.
      {"negative count", "The Harbour Lights BBS!!", "14:20 on 01-03-94", -12345, 23456, 10,
       Sp(8) + P("║ with -12345 messages imported and 23456 messages exported  ║\n"), 70},
      // A 16-character stamp, left-aligned: the border one column left.
      {"short stamp", "The Harbour Lights BBS!!", "9:05 on 01-03-94", 9, 17, 9,
       Sp(8) + P("║") + Sp(21) + "9:05 on 01-03-94" + Sp(21) + P("║\n"), 68},
  };
  for (const Case& c : cases) {
    ScreenFixture fixture('A');
    fixture.input.bbs_name.Assign(c.bbs_name);
    fixture.input.transfer_stamp.Assign(c.stamp);
    fixture.SetCounts(c.imported, c.exported);
    ExpectAsciiRow(fixture, RenderStyle6, c.row, c.expected, c.what);
    EXPECT_EQ(PrintedWidth(fixture.ascii.writes[c.row]), c.cols) << c.what;
  }
}

}  // namespace
}  // namespace xferview
// clang-format on
