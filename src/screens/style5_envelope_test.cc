/*
 * Checks the envelope by rendering it through a ScreenFixture and comparing single writes with
 * strings built from counted spaces and rules. The fixture records the ASCII and colour output
 * apart, and its ansi log receives the @-code text as well when the dialect letter asks for it.
 * One print call is one log entry, so adding, splitting or merging calls in the renderer shifts
 * the indices used here. The tests cover the plain rows, the caller line, both colour forms and
 * then values of other lengths.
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

// The fixture's default network and BBS names are 24 characters each, so they fill their "%-24s"
// slots and the spaces counted after them belong to the artwork alone.
TEST(Envelope, AsciiRowsAreTheTablesBytes) {
  ScreenFixture fixture('A');
  fixture.Render(RenderStyle5);
  const auto& rows = fixture.ascii.writes;
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], Sp(7) + P("┌") + Rep("─", 52) + P("┐\n"));
  EXPECT_EQ(rows[1], Sp(7) + P("│ Metropolitan Relay Net 1") + Sp(16) + P("┌") + Rep("─", 8) + P("┐ │\n"));
  // Counts to 52 between the borders: 1 + 11 + 3 + 5 + 21 gives 41 up to the stamp, then 10 for
  // the stamp and 1 space.
  EXPECT_EQ(rows[3], Sp(7) + P("│ Anytown USA") + Sp(3) + "99999" + Sp(21) + P("│  v3.5  │ │\n"));
  EXPECT_EQ(rows[6], Sp(7) + P("│") + Sp(11) + "The Harbour Lights BBS!!" + Sp(17) + P("│\n"));
  // "Last Successful " and a 24-character network name fill "%-40s".
  EXPECT_EQ(rows[7], Sp(7) + P("│") + Sp(11) + P("Last Successful Metropolitan Relay Net 1 │\n"));
  // A 17-character stamp in "%16s": the border stands where the others do.
  EXPECT_EQ(rows[8], Sp(7) + P("│") + Sp(11) + "Transfer was at 14:20 on 01-03-94" + Sp(8) + P("│\n"));
  // The space before the border is fixed text; the 16 before it are padding, 24 + 16 = 40.
  EXPECT_EQ(rows[9], Sp(7) + P("│") + Sp(11) + "9 messages were imported" + Sp(16) + P(" │\n"));
  EXPECT_EQ(rows[12], Sp(7) + P("└") + Rep("─", 52) + P("┘\n"));
}

// Only dialect "G" addresses the envelope to the caller, and only in the
// ASCII news file; every colour rendering has the empty box line there.
TEST(Envelope, CallerNameLineOnlyInTheAsciiFileOfDialectG) {
  // Both strings are 52 columns inside the border, 11 + 6 + 35 against 52 blanks, so the choice of
  // line must not move the frame.
  const std::string uname_line = Sp(7) + P("│") + Sp(11) + "@UNAME" + Sp(35) + P("│\n");
  const std::string empty_line = Sp(7) + P("│") + Sp(52) + P("│\n");
  struct Case {
    char dialect;
    std::string ascii_line_6;
  };
  const Case cases[] = {
      {'G', uname_line}, {'A', empty_line}, {'P', empty_line}, {'g', empty_line},  // the letter is compared exactly
  };
  for (const Case& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.Render(RenderStyle5);
    // An ASSERT leaves the whole test, so a wrong count ends the remaining cases too; it also
    // protects the index 5 below.
    ASSERT_EQ(fixture.ascii.writes.size(), 13u) << c.dialect;
    EXPECT_EQ(fixture.ascii.writes[5], c.ascii_line_6) << c.dialect;
    // Searches the complete colour log, so the macro would be noticed on whichever row it turned
    // up.
    EXPECT_EQ(fixture.ansi.All().find("@UNAME"), std::string::npos) << c.dialect;
  }
}

TEST(Envelope, ColourRowsDifferFromAsciiWhereTheTableSays) {
  ScreenFixture ansi_fixture('A');
  ansi_fixture.Render(RenderStyle5);
  const auto& ansi = ansi_fixture.ansi.writes;
  // One more than the ASCII rows, because of the leading colour write: ansi[9] is the stamp row
  // that stands at rows[8].
  ASSERT_EQ(ansi.size(), 14u);
  EXPECT_EQ(ansi[0], P("ESC[37;40;0m\n"));
  EXPECT_EQ(ansi[2], Sp(7) + P("ESC[30;47;1m│ Metropolitan Relay Net 1") + Sp(16) + P("ESC[37;41m┌") + Rep("─", 8) +
                         P("┐ESC[30;47m │ESC[0m\n"));
  // The version alone changes to yellow, and the white set after it must be back before the
  // stamp's right edge.
  EXPECT_EQ(ansi[4], Sp(7) + P("ESC[30;47;1m│ Anytown USA") + Sp(3) + "99999" + Sp(21) +
                         P("ESC[37;41m│  vESC[33m3.5ESC[37m  │ESC[30;47m │ESC[0m\n"));
  EXPECT_EQ(ansi[6], Sp(7) + P("ESC[30;47;1m│") + Sp(52) + P("│ESC[0m\n"));
  EXPECT_EQ(ansi[9],
            Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "Transfer was at 14:20 on 01-03-94" + Sp(8) + P("│ESC[0m\n"));

  ScreenFixture at_fixture('P');
  at_fixture.Render(RenderStyle5);
  const auto& at = at_fixture.ansi.writes;
  // With 'P' these 14 are the print calls of WriteAtCodes itself, with no heading write in front,
  // so at[0] is its first colour line.
  ASSERT_EQ(at.size(), 14u);
  EXPECT_EQ(at[0], "@X07\n");
  EXPECT_EQ(at[4], Sp(7) + P("@X78│ Anytown USA") + Sp(3) + "99999" + Sp(21) + P("@X4F│  v@X4E3.5@X4F  │@X78 │@X07\n"));
  EXPECT_EQ(at[5], Sp(7) + P("@X78│") + Sp(41) + P("@X4F└") + Rep("─", 8) + P("┘@X78 │@X07\n"));
  EXPECT_EQ(at[13], Sp(7) + P("@X78└") + Rep("─", 52) + P("┘@X07\n"));
}

// Each case compares a single row, so a count that belongs to another row has no effect on the
// result; the 0 exported beside -3 is one such value.
TEST(Envelope, SlotsOfOtherValues) {
  struct Case {
    const char* what;
    const char* stamp;
    int imported;
    int exported;
    std::size_t row;  // of the ASCII rendering, from 0
    std::string expected;
  };
  const Case cases[] = {
      // A 16-character stamp fills "%16s"; the border moves one column left.
      {"short stamp", "9:05 on 01-03-94", 9, 17, 8,
       Sp(7) + P("│") + Sp(11) + "Transfer was at 9:05 on 01-03-94" + Sp(8) + P("│\n")},
      // An 8-character stamp is right-aligned in 16 columns.
      {"date-only stamp", "01/03/94", 9, 17, 8,
       Sp(7) + P("│") + Sp(11) + "Transfer was at " + Sp(8) + "01/03/94" + Sp(8) + P("│\n")},
      // 24 and 25 characters, left-aligned in 40 columns.
      {"7 imported", "14:20 on 01-03-94", 7, 12, 9,
       Sp(7) + P("│") + Sp(11) + "7 messages were imported" + Sp(16) + P(" │\n")},
      {"12 exported", "14:20 on 01-03-94", 7, 12, 10,
       Sp(7) + P("│") + Sp(11) + "12 messages were exported" + Sp(15) + P(" │\n")},
      {"negative count", "14:20 on 01-03-94", -3, 0, 9,
       Sp(7) + P("│") + Sp(11) + "-3 messages were imported" + Sp(15) + P(" │\n")},
  };
  for (const Case& c : cases) {
    // A new fixture per case brings back the default names, and the stamp and counts are then set
    // before ExpectAsciiRow renders.
    ScreenFixture fixture('A');
    fixture.input.transfer_stamp.Assign(c.stamp);
    fixture.SetCounts(c.imported, c.exported);
    ExpectAsciiRow(fixture, RenderStyle5, c.row, c.expected, c.what);
  }
}

}  // namespace
}  // namespace xferview
