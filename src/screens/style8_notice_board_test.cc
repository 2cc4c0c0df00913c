/*
 * Renders the Notice Board into recording streams and compares single writes with the expected
 * bytes. A fixture is made for a dialect letter, its input is changed if needed, RenderStyle8
 * runs, and then the writes of the ASCII or ANSI stream are looked up by row. Expected rows are
 * put together from literals, repeated characters and counted blanks, so the padding of a field
 * can be read as a number.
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

TEST(NoticeBoard, AsciiRowsAreTheListsBytes) {
  ScreenFixture fixture('A');
  fixture.Render(RenderStyle8);
  const auto& rows = fixture.ascii.writes;
  // Stops the test on a wrong count, as the indexing below could otherwise run past the end.
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows[0], P("┌") + Rep("─", 77) + P("┐\n"));
  // The mailbox sign as the ASCII rendering reads it.
  EXPECT_EQ(rows[3],
            P("│") + Sp(6) + P("▒  Welcome  ▒") + Sp(13) + P("░░░o| The Last Successful") + Sp(16) + P("|o░░│\n"));
  // 24 characters of name and 9 of " transfer" make 33, so two blanks pad the field to 35.
  EXPECT_EQ(rows[4], P("│") + Sp(6) + P("▒") + Sp(4) + "the" + Sp(4) + P("▒") + Sp(13) +
                         P("░░░o| Metropolitan Relay Net 1 transfer  |o░░│\n"));
  // The stamp has 17 characters, one more than the width of its field, so it gets no padding of
  // its own; the 11 blanks belong to the row.
  EXPECT_EQ(rows[5],
            P("│") + Sp(6) + P("▒ Mails in! ▒") + Sp(13) + P("░░░o| was at 14:20 on 01-03-94") + Sp(11) + P("|o░░│\n"));
  EXPECT_EQ(rows[6], P("│") + Sp(6) + P("▀█φ") + Rep("∞", 8) + P("█▀") + Sp(13) +
                         P("░░░o| Thanks to The Harbour Lights BBS!! |o░░│\n"));
  // The two counts close with "|0"; the sign slot and the imported slot
  // share one write.
  EXPECT_EQ(rows[8],
            P("│ ▐Metropolitan Relay Net 1 ▌") + Sp(4) + P("░░░o| 9 messages were imported") + Sp(11) + P("|0░░│\n"));
  // 25 characters in a field of 35 leave 10 blanks; the imported row above has one digit less and
  // so 11.
  EXPECT_EQ(rows[9], P("│ ▐") + Sp(3) + P("comes through again!  ▌") + Sp(4) + P("░░░o| 17 messages were exported") +
                         Sp(10) + P("|0░░│\n"));
  EXPECT_EQ(rows[13], P("│") + Sp(36) + P("╬") + Rep("Φ", 35) + P("╬") + Sp(4) + P("│\n"));
  // Spells the version out, so a new version text must be entered here and in the colour rows too.
  EXPECT_EQ(rows[16], P("└") + Rep("─", 64) + P("Xferview v3.5┘\n"));
}

TEST(NoticeBoard, ColourRowsAreTheListsBytes) {
  ScreenFixture ansi_fixture('A');
  ansi_fixture.Render(RenderStyle8);
  const auto& ansi = ansi_fixture.ansi.writes;
  // One write more than in ASCII, for the base colour at the head, so a row's index is one higher
  // here.
  ASSERT_EQ(ansi.size(), 18u);
  EXPECT_EQ(ansi[0], P("ESC[0;1;36;40m"));
  // The mailbox sign as both colour renderings read it.
  EXPECT_EQ(ansi[4], P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m Welcome ! ESC[37;40m▒") + Sp(13) +
                         P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m The Last Successful") + Sp(16) +
                         P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"));
  EXPECT_EQ(ansi[5], P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m") + Sp(4) + "The" + Sp(4) + P("ESC[37;40m▒") + Sp(13) +
                         P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m Metropolitan Relay Net 1 transfer  ") +
                         P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"));
  EXPECT_EQ(ansi[6], P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m Mail's in ESC[37;40m▒") + Sp(13) +
                         P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[32;47m was at 14:20 on 01-03-94") + Sp(11) +
                         P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"));
  EXPECT_EQ(ansi[9], P("│ ESC[37m▐ESC[46mMetropolitan Relay Net 1 ESC[40m▌") + Sp(4) +
                         P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[36;47m 9 messages were imported") + Sp(11) +
                         P("ESC[30;47m|0ESC[5;33;43m░░ESC[0;1;36;40m│\n"));
  EXPECT_EQ(ansi[10], P("│ ESC[37m▐ESC[46m") + Sp(3) + P("comes through again!  ESC[40m▌") + Sp(4) +
                          P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[36;47m 17 messages were exported") + Sp(10) +
                          P("ESC[30;47m|0ESC[5;33;43m░░ESC[0;1;36;40m│\n"));
  EXPECT_EQ(ansi[17], P("└") + Rep("─", 64) + P("Xferview v3.5┘\nESC[0m"));

  // Dialect G is the one whose output can be headed by "@NOMORE". The 18 writes with "@X0B" first
  // show that this screen leaves the heading out.
  ScreenFixture at_fixture('G');
  at_fixture.Render(RenderStyle8);
  const auto& at = at_fixture.ansi.writes;
  ASSERT_EQ(at.size(), 18u);
  EXPECT_EQ(at[0], "@X0B");
  EXPECT_EQ(at[4], P("│") + Sp(6) + P("@X0F▒@X6E Welcome ! @X0F▒") + Sp(13) +
                       P("@XEE░░░@X78o|@X7C The Last Successful") + Sp(16) + P("@X78|o@XEE░░@X0B│\n"));
  EXPECT_EQ(at[6], P("│") + Sp(6) + P("@X0F▒@X6E Mail's in @X0F▒") + Sp(13) +
                       P("@XEE░░░@X78o|@X7A was at 14:20 on 01-03-94") + Sp(11) + P("@X78|o@XEE░░@X0B│\n"));
  // ANSI sequences among the @-codes colour the two counts.
  EXPECT_EQ(at[9], P("│ @X0F▐@X3FMetropolitan Relay Net 1 @X0F▌") + Sp(4) +
                       P("@XEE░░░@X78o|ESC[36;47m 9 messages were imported") + Sp(11) + P("@X78|0@XEE░░@X0B│\n"));
  EXPECT_EQ(at[10], P("│ @X0F▐@X3F") + Sp(3) + P("comes through again!  @X0F▌") + Sp(4) +
                        P("@XEE░░░@X78o|ESC[36;47m 17 messages were exported") + Sp(10) + P("@X78|0@XEE░░@X0B│\n"));
  // The return to normal colours is an ANSI sequence here too, and shares the write of the bottom
  // line.
  EXPECT_EQ(at[17], P("└") + Rep("─", 64) + P("Xferview v3.5┘\nESC[0m"));
}

TEST(NoticeBoard, SlotsOfOtherValues) {
  struct Case {
    const char* what;
    const char* network_name;
    int imported;
    int exported;
    std::size_t row;  // of the ASCII rendering, from 0
    std::string expected;
  };
  // Each case looks at one row. The network name appears both on the sign and in the transfer
  // line, so the empty name has two cases.
  const Case cases[] = {
      // An empty network name: 12 spaces in the sign slot, printed in 25.
      {"empty network, sign", "", 9, 17, 8,
       P("│ ▐") + Sp(25) + P("▌") + Sp(4) + P("░░░o| 9 messages were imported") + Sp(11) + P("|0░░│\n")},
      {"empty network, transfer", "", 9, 17, 4,
       P("│") + Sp(6) + P("▒") + Sp(4) + "the" + Sp(4) + P("▒") + Sp(13) + P("░░░o|  transfer") + Sp(26) +
           P("|o░░│\n")},
      // A short name centred at 25.
      {"short network", "MetroNet", 9, 17, 8,
       P("│ ▐") + Sp(8) + "MetroNet" + Sp(9) + P("▌") + Sp(4) + P("░░░o| 9 messages were imported") + Sp(11) +
           P("|0░░│\n")},
      // 24 and 25 characters, left-aligned in 35 columns.
      {"7 imported", "Metropolitan Relay Net 1", 7, 12, 8,
       P("│ ▐Metropolitan Relay Net 1 ▌") + Sp(4) + P("░░░o| 7 messages were imported") + Sp(11) + P("|0░░│\n")},
      {"12 exported", "Metropolitan Relay Net 1", 7, 12, 9,
       P("│ ▐") + Sp(3) + P("comes through again!  ▌") + Sp(4) + P("░░░o| 12 messages were exported") + Sp(10) +
           P("|0░░│\n")},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the writes of one rendering apart from those of another.
    ScreenFixture fixture('A');
    fixture.input.network_name.Assign(c.network_name);
    fixture.SetCounts(c.imported, c.exported);
    // The label tells which case failed, since all cases share this line.
    ExpectAsciiRow(fixture, RenderStyle8, c.row, c.expected, c.what);
  }
}

}  // namespace
}  // namespace xferview
