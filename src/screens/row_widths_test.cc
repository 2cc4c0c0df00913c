// The printed columns of every row of every rendering, against the cols
// column of its table, counted with names that fill their fields and a
// 17-character stamp. The Plaque's ANSI rendering places the cursor and is
// checked against the cells it paints instead (style6_plaque_test.cc).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using screen_test::ExpectRowWidths;
using screen_test::RowsOf;
using screen_test::ScreenFixture;

std::vector<int> Rows(int count, int cols) { return std::vector<int>(static_cast<std::size_t>(count), cols); }
// A first row of colours alone, then `count` rows of `cols`.
std::vector<int> ColoursThenRows(int count, int cols) {
  std::vector<int> all = Rows(count, cols);
  all.insert(all.begin(), 0);
  return all;
}

TEST(RowWidths, EveryRowHasTheWidthOfItsTable) {
  struct Case {
    const char* screen;
    Renderer render;
    char dialect;
    std::vector<int> ascii_cols;
    std::vector<int> colour_cols;  // after "@NOMORE", where it is written
  };
  // Runs that wrap at column 80: all 80 long but writes 2, 3, 17 and 18.
  const std::vector<int> plaque_at_cols = {80, 78, 79, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 81, 82};
  const Case cases[] = {
      {"Envelope", RenderStyle5, 'A', Rows(13, 61), ColoursThenRows(13, 61)},
      {"Envelope", RenderStyle5, 'G', Rows(13, 61), ColoursThenRows(13, 61)},
      {"Envelope", RenderStyle5, 'P', Rows(13, 61), ColoursThenRows(13, 61)},
      {"Plaque", RenderStyle6, 'G', Rows(13, 69), plaque_at_cols},
      {"Plaque", RenderStyle6, 'P', Rows(13, 69), plaque_at_cols},
      {"Quality Mail", RenderStyle7, 'A', Rows(10, 77), ColoursThenRows(10, 77)},
      {"Quality Mail", RenderStyle7, 'G', Rows(10, 77), ColoursThenRows(10, 77)},
      {"Quality Mail", RenderStyle7, 'P', Rows(10, 77), ColoursThenRows(10, 77)},
      {"Notice Board", RenderStyle8, 'A', Rows(17, 79), ColoursThenRows(17, 79)},
      {"Notice Board", RenderStyle8, 'G', Rows(17, 79), ColoursThenRows(17, 79)},
      {"Notice Board", RenderStyle8, 'P', Rows(17, 79), ColoursThenRows(17, 79)},
      // Three publications: seven lines and one per publication; eleven
      // writes and one per publication, each a whole 80-column row.
      {"publications", RenderPublicationsScreen, 'A', Rows(10, 76), Rows(14, 80)},
      {"publications", RenderPublicationsScreen, 'G', Rows(10, 76), Rows(14, 80)},
      {"publications", RenderPublicationsScreen, 'P', Rows(10, 76), Rows(14, 80)},
  };
  for (const Case& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.input.date_pattern.Assign("01/03/94");
    fixture.SetPublications({"Weekly Market Letter", "City Council Minutes", "Harbour Tide Tables"});
    fixture.Render(c.render);
    const std::string label = std::string(c.screen) + ", dialect " + c.dialect;
    ExpectRowWidths(RowsOf(fixture, screen_test::kAscii), c.ascii_cols, label + ", ASCII");
    ExpectRowWidths(RowsOf(fixture, screen_test::kColour), c.colour_cols, label + ", colour");
  }
}

}  // namespace
}  // namespace xferview
