// How the ANSI news file of each screen begins and ends, by dialect letter:
// the first colours, "@NOMORE" for dialect "G" (never for Quality Mail and
// the Notice Board) and the last bytes, with no line end after a closing
// "ESC[0m".
#include <gtest/gtest.h>

#include <string>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

namespace xferview {
namespace {

using screen_test::P;
using screen_test::ScreenFixture;
using screen_test::Sp;

TEST(ColourFile, BeginsAndEndsAsTheDialectSays) {
  struct Case {
    const char* screen;
    Renderer render;
    char dialect;
    std::string head;
    std::string tail;
    bool no_more;  // whether "@NOMORE" is written
  };
  // Two empty rows, then the first row of the cyan field.
  const std::string field_head = "@X07\n\n@X37" + Sp(80);
  const Case cases[] = {
      {"Envelope", RenderStyle5, 'A', P("ESC[37;40;0m\n") + Sp(7) + P("ESC[30;47;1m┌"), P("┘ESC[0m\n"), false},
      // "@NOMORE" on the same line as the first row.
      {"Envelope", RenderStyle5, 'G', "@NOMORE@X07\n" + Sp(7) + P("@X78┌"), P("┘@X07\n"), true},
      {"Envelope", RenderStyle5, 'P', "@X07\n" + Sp(7) + P("@X78┌"), P("┘@X07\n"), false},
      {"Envelope", RenderStyle5, 'a', "@X07\n" + Sp(7) + P("@X78┌"), P("┘@X07\n"), false},  // exact case
      {"Plaque", RenderStyle6, 'A', P("ESC[40mESC[2JESC[46m") + Sp(80) + P("ESC[2;1H"), Sp(80) + P("ESC[0m"), false},
      {"Plaque", RenderStyle6, 'G', "@NOMORE" + field_head, Sp(82) + "@X07", true},
      {"Plaque", RenderStyle6, 'P', field_head, Sp(82) + "@X07", false},
      // Straight on with the frame's first line, and "ESC[0m" after the
      // last line end in both colour renderings.
      {"Quality Mail", RenderStyle7, 'A', P("ESC[0;1;34;40m") + Sp(5) + P("╔"), P("╝\nESC[0m"), false},
      {"Quality Mail", RenderStyle7, 'G', "@X09" + Sp(5) + P("╔"), P("╝\nESC[0m"), false},
      {"Quality Mail", RenderStyle7, 'P', "@X09" + Sp(5) + P("╔"), P("╝\nESC[0m"), false},
      {"Notice Board", RenderStyle8, 'A', P("ESC[0;1;36;40m┌"), P("┘\nESC[0m"), false},
      {"Notice Board", RenderStyle8, 'G', P("@X0B┌"), P("┘\nESC[0m"), false},
      {"Notice Board", RenderStyle8, 'P', P("@X0B┌"), P("┘\nESC[0m"), false},
      {"publications", RenderPublicationsScreen, 'A', P("ESC[40mESC[2JESC[46m") + Sp(80), Sp(80) + P("ESC[0m"), false},
      {"publications", RenderPublicationsScreen, 'G', "@NOMORE" + field_head, Sp(80) + "@X07", true},
      {"publications", RenderPublicationsScreen, 'P', field_head, Sp(80) + "@X07", false},
      {"publications", RenderPublicationsScreen, 'g', field_head, Sp(80) + "@X07", false},
  };
  for (const Case& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.Render(c.render);
    const std::string all = fixture.ansi.All();
    const std::string label = std::string(c.screen) + ", dialect " + c.dialect;
    ASSERT_GE(all.size(), c.head.size() + c.tail.size()) << label;
    EXPECT_EQ(all.substr(0, c.head.size()), c.head) << label;
    EXPECT_EQ(all.substr(all.size() - c.tail.size()), c.tail) << label;
    EXPECT_EQ(all.find("@NOMORE") != std::string::npos, c.no_more) << label;
  }
}

}  // namespace
}  // namespace xferview
