#include <gtest/gtest.h>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

using namespace screen_test;  // NOLINT: the pieces of expected rows

// The two arrow lines, each head given by the caller: upper ">" heads,
// lower "<" heads, first to fifth.
std::string UpperArrow(const std::string& odd_head, const std::string& even_head) {
  return P("  ┌") + Rep("─", 6) + P("┐") + Rep("─", 5) + odd_head + Rep("─", 9) + even_head + Rep("─", 8) + odd_head +
         Rep("─", 10) + even_head + Rep("─", 10) + odd_head + Rep("─", 4) + P("┌") + Rep("─", 6) + P("┐\n");
}
std::string LowerArrow(const std::string& odd_head, const std::string& even_head) {
  return P("  └──┬┬──┘──") + odd_head + Rep("─", 7) + even_head + Rep("─", 8) + odd_head + Rep("─", 10) + even_head +
         Rep("─", 11) + odd_head + Rep("─", 8) + P("└──┬┬──┘\n");
}
std::string PostLine(const std::string& between) { return Sp(5) + P("││") + between + P("││\n"); }

TEST(ArrowLink, EveryRowHasTheWidthOfItsTable) {
  const std::vector<int> colour = {70, 69, 69, 66, 66, 66, 66, 66, 66, 66, 73};
  ExpectWidthsOfTables(RenderStyle3, {
                                         {'A', kAscii, {71, 69, 69, 66, 66, 66, 66, 66, 66, 66, 73}},
                                         {'A', kColour, colour},
                                         {'G', kColour, colour},
                                         {'P', kColour, colour},
                                     });
}

TEST(ArrowLink, RowsAreTheTablesBytes) {
  const std::string ansi_upper = P("ESC[31;40;5m>ESC[0mESC[37;40;1m");
  const std::string ansi_lower = P("ESC[31;40;5m<ESC[0mESC[37;40;1m");
  // The blinking heads of the @-code rendering keep the ANSI reset.
  const std::string at_upper = P("@X84>ESC[0m@X0F");
  const std::string at_lower = P("@X84<ESC[0m@X0F");
  ExpectRowsOfTables(RenderStyle3, {
      // ASCII: 21 spaces between the names, the heading 9 columns in.
      {'A', kAscii, 1, "  Metropolitan Relay Net 1" + Sp(21) + "The Harbour Lights BBS!!\n"},
      {'A', kAscii, 2, UpperArrow(">", ">")},
      {'A', kAscii, 3, LowerArrow("<", "<")},
      {'A', kAscii, 4, PostLine(Sp(57))},
      {'A', kAscii, 5, PostLine(Sp(9) + kHeadingIn40 + Sp(8))},
      {'A', kAscii, 6, PostLine(Sp(21) + "Transfer was at" + Sp(21))},
      {'A', kAscii, 7, PostLine(Sp(20) + "14:20 on 01-03-94" + Sp(20))},
      {'A', kAscii, 8, PostLine(Sp(9) + kImportedIn40 + Sp(8))},
      {'A', kAscii, 9, PostLine(Sp(9) + kExportedIn40 + Sp(8))},
      {'A', kAscii, 10, Sp(5) + P("└┘") + Sp(57) + P("└┘\n\n")},
      {'A', kAscii, 11, Sp(60) + "Xferview v3.5\n"},
      // ANSI: 20 spaces and a blue BBS name, blinking first, third and fifth
      // heads, the heading one column further left, the counts where they were.
      {'A', kColour, 1, P("ESC[37;40;1m  Metropolitan Relay Net 1") + Sp(20) +
                            P("ESC[34mThe Harbour Lights BBS!!ESC[37m\n")},
      {'A', kColour, 2, UpperArrow(ansi_upper, ">")},
      {'A', kColour, 3, LowerArrow(ansi_lower, "<")},
      {'A', kColour, 5, PostLine(Sp(8) + kHeadingIn40 + Sp(9))},
      {'A', kColour, 8, PostLine(Sp(9) + kImportedIn40 + Sp(8))},
      {'A', kColour, 9, PostLine(Sp(9) + kExportedIn40 + Sp(8))},
      {'A', kColour, 11, Sp(60) + P("Xferview v3.5ESC[37;40;0m\n")},
      // @-codes: the BBS name has no colour of its own.
      {'P', kColour, 1, "@X0F  Metropolitan Relay Net 1" + Sp(20) + "The Harbour Lights BBS!!\n"},
      {'P', kColour, 2, UpperArrow(at_upper, ">")},
      {'P', kColour, 3, LowerArrow(at_lower, "<")},
      {'P', kColour, 5, PostLine(Sp(8) + kHeadingIn40 + Sp(9))},
      {'G', kColour, 7, PostLine(Sp(20) + "14:20 on 01-03-94" + Sp(20))},
      {'G', kColour, 10, Sp(5) + P("└┘") + Sp(57) + P("└┘\n\n")},
      {'G', kColour, 11, Sp(60) + "Xferview v3.5@X07\n"},
  });
}

TEST(ArrowLink, OnlyDialectGHeadsTheAtCodesWithNoMore) {
  ExpectColourStarts(RenderStyle3, {
                                       {'G', "@NOMORE@X0F  Metropolitan"},
                                       {'P', "@X0F  Metropolitan"},
                                       {'g', "@X0F  Metropolitan"},
                                       {'A', P("ESC[37;40;1m  Metropolitan")},
                                   });
}

// The BBS name is right-aligned: a short one still ends in column 71 (ASCII)
// or 70 (colour). A 16-character stamp moves the right posts of the stamp
// line one column left.
TEST(ArrowLink, ShortTextsKeepTheirAlignment) {
  ScreenFixture fixture;
  fixture.input.bbs_name.Assign("Harbour Lights BBS");
  fixture.input.transfer_stamp.Assign("9:05 on 01-03-94");
  fixture.Render(RenderStyle3);
  EXPECT_EQ(fixture.ascii.writes[0], "  Metropolitan Relay Net 1" + Sp(21 + 6) + "Harbour Lights BBS\n");
  EXPECT_EQ(PrintedWidth(fixture.ascii.writes[0]), 71);
  EXPECT_EQ(PrintedWidth(fixture.ansi.writes[0]), 70);
  EXPECT_EQ(fixture.ascii.writes[6], PostLine(Sp(20) + "9:05 on 01-03-94" + Sp(20)));
  EXPECT_EQ(PrintedWidth(fixture.ascii.writes[6]), 65);
}

}  // namespace
}  // namespace xferview
// clang-format on
