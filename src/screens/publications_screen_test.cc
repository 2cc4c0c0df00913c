/*
 * Compares the publications screen write by write with the expected bytes, in its ASCII, ANSI and
 * @X renderings. A fixture fills the input and renders once while it is constructed; the tests
 * then only read the writes it captured. Each print of the renderer is one entry, so an index
 * names a line of the screen: the rows start at 5 in ASCII and at 6 in colour, one later when
 * "@NOMORE" leads. The row helpers build the expected line from a lead worked out by hand, which
 * keeps the centring itself under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/transfer_summary.h"
#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using screen_test::P;
using screen_test::Rep;
using screen_test::ScreenFixture;
using screen_test::Sp;

// A screen of a type I log of January 3, 1994 with the given publications.
struct PublicationsFixture : ScreenFixture {
  // The letter picks the dialect of the colour rendering: with 'A' the ansi stream holds ANSI
  // sequences, with 'P' or 'G' it holds @X codes. The input has to be complete before Render, the
  // last step, since nothing is rendered again afterwards.
  PublicationsFixture(char dialect_letter, const std::vector<std::string>& names) : ScreenFixture(dialect_letter) {
    input.date_pattern.Assign("01/03/94");
    input.transfer_stamp.Assign("01/03/94");
    input.imported_count = 0;
    input.exported_count = 0;
    SetPublications(names);
    Render(RenderPublicationsScreen);
  }
};

// Names of 20, 20 and 19 characters, so that both an even and an odd remainder are centred at each
// width.
const std::vector<std::string> kThree = {"Weekly Market Letter", "City Council Minutes", "Harbour Tide Tables"};

// The ASCII and colour row lines of one publication, as the tables give
// them, from the spaces that centring puts in front of the name.
std::string AsciiRow(int lead, const std::string& name) {
  // The blanks on the right are what the lead and the name leave of 70: 25 for a lead of 25 and 20
  // characters. Lead and name together must not exceed 70.
  return Sp(4) + P("║") + Sp(lead) + name + Sp(70 - lead - static_cast<int>(name.size())) + P("║\n");
}
std::string AnsiRow(int lead, const std::string& name) {
  // Fills to 69, the panel's width, so a lead of 24 and 20 characters leave 25 blanks. The shadow
  // and the cyan margin follow, without a line end.
  return Sp(4) + P("ESC[44m") + Sp(lead) + name + Sp(69 - lead - static_cast<int>(name.size())) +
         P("ESC[40m  ESC[46m") + Sp(5);
}
std::string AtCodeRow(int lead, const std::string& name) {
  return Sp(4) + "@X17" + Sp(lead) + name + Sp(69 - lead - static_cast<int>(name.size())) + "@X07  @X37" + Sp(5);
}

TEST(PublicationsScreen, AsciiRowsAreTheTablesBytes) {
  PublicationsFixture fixture('A', kThree);
  const auto& rows = fixture.ascii.writes;
  // Five lines of heading, three publications and two closing lines.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], Sp(4) + P("╔") + Rep("═", 70) + P("╗\n"));
  EXPECT_EQ(rows[2],
            Sp(4) + P("║") + Sp(5) + "On 01/03/94, the following publications were updated in the" + Sp(6) + P("║\n"));
  EXPECT_EQ(rows[3], Sp(4) + P("║") + Sp(16) + "PAGEHALL Door for your online viewing:" + Sp(16) + P("║\n"));
  EXPECT_EQ(rows[4], Sp(4) + P("║") + Sp(70) + P("║\n"));
  // The three publications in the order of the log, between the empty line
  // after the heading and the one before the footer.
  EXPECT_EQ(rows[5], AsciiRow(25, "Weekly Market Letter"));
  EXPECT_EQ(rows[6], AsciiRow(25, "City Council Minutes"));
  // 19 characters leave 51 of the 70 columns; the half is rounded down to 25, and the odd blank
  // goes after the name.
  EXPECT_EQ(rows[7], AsciiRow(25, "Harbour Tide Tables"));
  EXPECT_EQ(rows[8], Sp(4) + P("║") + Sp(70) + P("║\n"));
  EXPECT_EQ(rows[9], Sp(4) + P("╚") + Rep("═", 57) + P("Xferview v3.5╝\n"));
}

TEST(PublicationsScreen, ColourRowsAreTheTablesBytes) {
  PublicationsFixture ansi_fixture('A', kThree);
  const auto& ansi = ansi_fixture.ansi.writes;
  // Six writes before the publications, three for them and five after.
  ASSERT_EQ(ansi.size(), 14u);
  EXPECT_EQ(ansi[0], P("ESC[40mESC[2JESC[46m") + Sp(80));
  EXPECT_EQ(ansi[1], Sp(80));
  EXPECT_EQ(ansi[2], Sp(4) + P("ESC[44m") + Sp(69) + P("ESC[46m") + Sp(7));
  EXPECT_EQ(ansi[3], Sp(4) + P("ESC[44m") + Sp(5) + "On 01/03/94, the following publications were updated in the" +
                         Sp(5) + P("ESC[40m  ESC[46m") + Sp(5));
  EXPECT_EQ(ansi[4], Sp(4) + P("ESC[44m") + Sp(16) + "PAGEHALL Door for your online viewing:" + Sp(15) +
                         P("ESC[40m  ESC[46m") + Sp(5));
  // At 69 columns a name of 20 leaves 49, so the lead is 24, one less than in the ASCII box. The
  // 19 characters of the third name leave 50 and get 25.
  EXPECT_EQ(ansi[6], AnsiRow(24, "Weekly Market Letter"));
  EXPECT_EQ(ansi[7], AnsiRow(24, "City Council Minutes"));
  EXPECT_EQ(ansi[8], AnsiRow(25, "Harbour Tide Tables"));
  EXPECT_EQ(ansi[10], Sp(4) + P("ESC[44m") + Sp(55) + "Xferview v3.5 " + P("ESC[40m  ESC[46m") + Sp(5));
  EXPECT_EQ(ansi[11], Sp(6) + P("ESC[40m") + Sp(69) + P("ESC[46m") + Sp(5));
  EXPECT_EQ(ansi[13], Sp(80) + P("ESC[0m"));

  // The same publications in @X codes have to land at the same indexes as in ANSI, with the same
  // leads.
  PublicationsFixture at_fixture('P', kThree);
  const auto& at = at_fixture.ansi.writes;
  ASSERT_EQ(at.size(), 14u);
  EXPECT_EQ(at[0], "@X07\n\n@X37" + Sp(80));
  EXPECT_EQ(at[2], Sp(4) + "@X17" + Sp(69) + "@X37" + Sp(7));
  EXPECT_EQ(at[6], AtCodeRow(24, "Weekly Market Letter"));
  EXPECT_EQ(at[8], AtCodeRow(25, "Harbour Tide Tables"));
  EXPECT_EQ(at[10], Sp(4) + "@X17" + Sp(55) + "Xferview v3.5 @X07  @X37" + Sp(5));
  EXPECT_EQ(at[11], Sp(6) + "@X07" + Sp(69) + "@X37" + Sp(5));
  EXPECT_EQ(at[13], Sp(80) + "@X07");
}

// One publication of each kind: the row line in the ASCII rendering (centred
// at 70) and in the colour renderings (centred at 69).
TEST(PublicationsScreen, OneRowCentredInEachRendering) {
  const std::string name_60 = "The Harbour Lights Quarterly Review of Maritime Trade Notice";
  // The leads of 5 and 4 below hold only for exactly 60 characters, so the length is checked
  // before they are used.
  ASSERT_EQ(name_60.size(), 60u);
  struct Case {
    const char* what;
    std::string name;
    int ascii_lead;
    int colour_lead;
  };
  // The leads are half of what the name leaves, rounded down: 60 characters leave 10 of 70 and 9
  // of 69, giving 5 and 4; an empty name gives 35 and 34.
  const Case cases[] = {
      {"20 characters", "Weekly Market Letter", 25, 24},
      {"60 characters", name_60, 5, 4},
      {"empty row", "", 35, 34},
  };
  for (const Case& c : cases) {
    PublicationsFixture ansi_fixture('A', {c.name});
    ASSERT_EQ(ansi_fixture.ascii.writes.size(), 8u) << c.what;
    EXPECT_EQ(ansi_fixture.ascii.writes[5], AsciiRow(c.ascii_lead, c.name)) << c.what;
    ASSERT_EQ(ansi_fixture.ansi.writes.size(), 12u) << c.what;
    EXPECT_EQ(ansi_fixture.ansi.writes[6], AnsiRow(c.colour_lead, c.name)) << c.what;

    // In this dialect one more write comes before the screen, which moves the count from 12 to 13
    // and the row from 6 to 7.
    PublicationsFixture at_fixture('G', {c.name});
    ASSERT_EQ(at_fixture.ansi.writes.size(), 13u) << c.what;  // "@NOMORE" first
    EXPECT_EQ(at_fixture.ansi.writes[7], AtCodeRow(c.colour_lead, c.name)) << c.what;
  }
}

TEST(PublicationsScreen, EmptyRowIsAnEmptyLineBetweenTheBorders) {
  // An empty name still counts as a publication: its row is written, not skipped.
  PublicationsFixture fixture('A', {""});
  EXPECT_EQ(fixture.ascii.writes[5], Sp(4) + P("║") + Sp(70) + P("║\n"));
  EXPECT_EQ(fixture.ansi.writes[6], Sp(4) + P("ESC[44m") + Sp(69) + P("ESC[40m  ESC[46m") + Sp(5));
}

// The list holds 99 rows at most (the run gives no more, whatever the
// count): all are shown, then the closing lines.
TEST(PublicationsScreen, AFullListShowsAllItsRows) {
  std::vector<std::string> rows;
  for (int i = 0; i < TransferSummary::kMaxPublications; ++i) rows.push_back("Row " + std::to_string(i + 1));
  PublicationsFixture fixture('A', rows);
  ASSERT_EQ(fixture.ascii.writes.size(), 7u + 99u);
  // Index 5 is the first row, so 5 + 98 is the last. "Row 99" has 6 characters and leaves 64,
  // hence the lead of 32.
  EXPECT_EQ(fixture.ascii.writes[5 + 98], AsciiRow(32, "Row 99"));
  // The blank closing line right after it shows that the list ends there.
  EXPECT_EQ(fixture.ascii.writes[5 + 99], Sp(4) + P("║") + Sp(70) + P("║\n"));
}

}  // namespace
}  // namespace xferview
