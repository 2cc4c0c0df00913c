#include <gtest/gtest.h>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

using namespace screen_test;  // NOLINT: the pieces of expected rows

TEST(Crossbar, EveryRowHasTheWidthOfItsTable) {
  ExpectWidthsOfTables(RenderStyle2, {
                                         {'A', kAscii, {61, 61, 77, 61, 77, 61, 61}},
                                         {'A', kColour, {0, 61, 61, 77, 77, 77, 61, 61}},
                                         {'G', kColour, {0, 61, 61, 77, 77, 77, 61, 61}},
                                         {'P', kColour, {0, 61, 61, 77, 77, 77, 61, 61}},
                                     });
}

TEST(Crossbar, RowsAreTheTablesBytes) {
  ExpectRowsOfTables(RenderStyle2, {
      // ASCII: the box edges in columns 16 and 61, the bars from column 2.
      {'A', kAscii, 1, Sp(15) + P("╔") + Rep("═", 44) + P("╗\n")},
      {'A', kAscii, 2, Sp(15) + P("║  ") + kHeadingIn40 + P("  ║\n")},
      {'A', kAscii, 3, " " + Rep("═", 14) + P("╣") + Sp(15) + "Transfer was at" + Sp(14) + P("╠") + Rep("═", 16) +
                           "\n"},
      {'A', kAscii, 4, Sp(15) + P("║") + Sp(14) + "14:20 on 01-03-94" + Sp(13) + P("║\n")},
      {'A', kAscii, 5, " " + Rep("═", 14) + P("╣  ") + kImportedIn40 + P("  ╠") + Rep("═", 16) + "\n"},
      {'A', kAscii, 6, Sp(15) + P("║  ") + kExportedIn40 + P("  ║\n")},
      {'A', kAscii, 7, Sp(15) + P("╚") + Rep("═", 31) + P("Xferview v3.5╝\n")},
      // ANSI: box lines keep their leading spaces in the normal colours; the
      // bars start in column 1 and the words on the upper one move left; the
      // stamp line is blue to column 77 with the stamp white on red.
      {'A', kColour, 1, P("ESC[37;40;0m")},
      {'A', kColour, 2, Sp(15) + P("ESC[33;44;1m╔") + Rep("═", 44) + P("╗ESC[37;40;0m\n")},
      {'A', kColour, 4, P("ESC[33;44;1m") + Rep("═", 15) + P("╣") + Sp(14) + "Transfer was at" + Sp(15) + P("╠") +
                            Rep("═", 16) + P("ESC[37;40;0m\n")},
      {'A', kColour, 5, P("ESC[33;44;1m") + Sp(15) + P("║") + Sp(13) + P("ESC[37;41m14:20 on 01-03-94ESC[33;44m") +
                            Sp(14) + P("║") + Sp(16) + P("ESC[37;40;0m\n")},
      {'A', kColour, 6, P("ESC[33;44;1m") + Rep("═", 15) + P("╣  ") + kImportedIn40 + P("  ╠") + Rep("═", 16) +
                            P("ESC[37;40;0m\n")},
      {'A', kColour, 8, Sp(15) + P("ESC[33;44;1m╚") + Rep("═", 30) + P(" Xferview v3.5╝ESC[37;40;0m\n")},
      // @-codes: the same rows with the colour sequences as @X codes.
      {'P', kColour, 1, "@X07"},
      {'P', kColour, 2, Sp(15) + P("@X1E╔") + Rep("═", 44) + P("╗@X07\n")},
      {'P', kColour, 4, "@X1E" + Rep("═", 15) + P("╣") + Sp(14) + "Transfer was at" + Sp(15) + P("╠") +
                            Rep("═", 16) + "@X07\n"},
      {'P', kColour, 5, "@X1E" + Sp(15) + P("║") + Sp(13) + "@X4F14:20 on 01-03-94@X1E" + Sp(14) + P("║") + Sp(16) +
                            "@X07\n"},
      {'G', kColour, 6, "@X1E" + Rep("═", 15) + P("╣  ") + kImportedIn40 + P("  ╠") + Rep("═", 16) + "@X07\n"},
      {'G', kColour, 8, Sp(15) + P("@X1E╚") + Rep("═", 30) + P(" Xferview v3.5╝@X07\n")},
  });
}

TEST(Crossbar, OnlyDialectGHeadsTheAtCodesWithNoMore) {
  ExpectColourStarts(RenderStyle2, {
                                       {'G', "@NOMORE@X07" + Sp(15) + "@X1E"},
                                       {'P', "@X07" + Sp(15) + "@X1E"},
                                       {'g', "@X07" + Sp(15) + "@X1E"},  // the letter counts with its case
                                       {'a', "@X07" + Sp(15) + "@X1E"},
                                       {'A', P("ESC[37;40;0m") + Sp(15)},
                                   });
}

// A stamp of 16 characters fills its field exactly: the right edge of the
// stamp line stands in column 60, left of the box edge.
TEST(Crossbar, ShorterStampPullsTheStampLineEdgeLeft) {
  ScreenFixture fixture;
  fixture.input.transfer_stamp.Assign("9:05 on 01-03-94");
  fixture.Render(RenderStyle2);
  EXPECT_EQ(fixture.ascii.writes[3], Sp(15) + P("║") + Sp(14) + "9:05 on 01-03-94" + Sp(13) + P("║\n"));
  EXPECT_EQ(PrintedWidth(fixture.ascii.writes[3]), 60);
  EXPECT_EQ(PrintedWidth(fixture.ansi.writes[4]), 76);
}

TEST(Crossbar, SlotsAreCentredAndZeroIsOneDigit) {
  const struct {
    const char* network_name;
    std::int16_t imported;
    std::string heading;   // "%-40s" of the heading slot
    std::string imported_slot;
  } cases[] = {
      // A short name is centred; "Last Successful MetroNet" is 24 characters.
      {"MetroNet", 0, Sp(8) + "Last Successful MetroNet" + Sp(8), Sp(8) + "0 messages were imported" + Sp(8)},
      // A negative count keeps its sign.
      {"MetroNet", -5, Sp(8) + "Last Successful MetroNet" + Sp(8), Sp(7) + "-5 messages were imported" + Sp(8)},
  };
  for (const auto& c : cases) {
    ScreenFixture fixture;
    fixture.input.network_name.Assign(c.network_name);
    fixture.input.imported_count = c.imported;
    fixture.Render(RenderStyle2);
    EXPECT_EQ(fixture.ascii.writes[1], Sp(15) + P("║  ") + c.heading + P("  ║\n"));
    EXPECT_EQ(fixture.ascii.writes[4],
              " " + Rep("═", 14) + P("╣  ") + c.imported_slot + P("  ╠") + Rep("═", 16) + "\n");
  }
}

TEST(Crossbar, DisplayModePausesOnceBetweenTheTwoRenderings) {
  ScreenFixture fixture;
  fixture.display_mode = true;
  fixture.platform.keys = {Key::kOther};
  fixture.Render(RenderStyle2);
  EXPECT_EQ(fixture.platform.keys_read, 1);
  EXPECT_EQ(fixture.ascii.writes.size(), 7u);
  EXPECT_EQ(fixture.ansi.writes.size(), 8u);
}

}  // namespace
}  // namespace xferview
// clang-format on
