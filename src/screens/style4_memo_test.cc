#include <gtest/gtest.h>

#include "screens/renderers.h"
#include "screens/screen_test_support.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

using namespace screen_test;  // NOLINT: the pieces of expected rows

// A line of the ASCII sheet, and of the colour sheet in ANSI or @-codes.
std::string AsciiSheet(const std::string& inside) { return Sp(4) + P("│o│") + inside + P("│o│\n"); }
// "ESC" stands for the escape byte. The caller supplies all 57 inner columns, spaces included, so
// a wrong padding in the renderer shows up as a mismatch.
std::string AnsiSheet(const std::string& inside) {
  return Sp(4) + P("ESC[30;47;1m│o│") + inside + P("│o│ESC[37;40;0m\n");
}
// Same 57 inner columns as the ANSI row; only the colour codes around them differ.
std::string AtSheet(const std::string& inside) { return Sp(4) + P("@X78│o│") + inside + P("│o│@X07\n"); }

// Expands runs of {row count, width} into one width per row, in the order given: {{1, 0}, {11,
// 67}, {5, 72}} gives 17 entries, a 0, eleven 67s and five 72s. Counts must not be negative,
// because the cast to an unsigned size would make them huge.
std::vector<int> Cols(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> cols;
  for (const auto& [count, width] : runs) cols.insert(cols.end(), static_cast<std::size_t>(count), width);
  return cols;
}

TEST(Memo, EveryRowHasTheWidthOfItsTable) {
  // The runs also fix the number of rows: 16 for ASCII, 17 for ANSI, 19 for dialect "G" and 18 for
  // "P". The width 0 belongs to the first colour row, which holds nothing but a colour code.
  ExpectWidthsOfTables(RenderStyle4, {
      {'A', kAscii, Cols({{11, 68}, {5, 72}})},
      {'A', kColour, Cols({{1, 0}, {11, 67}, {5, 72}})},
      // The two macro lines of dialect "G" count before the board expands them.
      {'G', kColour, Cols({{1, 0}, {11, 67}, {2, 67}, {5, 72}})},
      {'P', kColour, Cols({{1, 0}, {11, 67}, {1, 67}, {5, 72}})},
  });
}

TEST(Memo, RowsAreTheTablesBytes) {
  // It fills "%-49s" completely, so the spaces expected after it are just the literal ones of the
  // format: 4 in ASCII, 3 in colour.
  const std::string subject = "Last Successful Metropolitan Relay Net 1 Transfer";  // 49 characters
  // Only selected rows are compared byte for byte; the width test above covers the others. From
  // row 13 on the two @-code dialects run apart: the top of the base is row 15 for "G" and row 14
  // for "P", so a row number cannot be carried from one to the other.
  ExpectRowsOfTables(RenderStyle4, {
      // ASCII: 58 inner columns, margins in columns 5 to 7 and 66 to 68.
      {'A', kAscii, 1, Sp(4) + P("┌─┬") + Rep("─", 58) + P("┬─┐\n")},
      {'A', kAscii, 2, AsciiSheet(Sp(26) + "MEMO" + Sp(28))},
      {'A', kAscii, 4, AsciiSheet(" FROM: Metropolitan Relay Net 1" + Sp(27))},
      {'A', kAscii, 5, AsciiSheet(" TO:" + Sp(3) + "The Harbour Lights BBS!!" + Sp(27))},
      {'A', kAscii, 6, AsciiSheet(" WHEN: 14:20 on 01-03-94" + Sp(34))},
      {'A', kAscii, 8, AsciiSheet(" RE: " + subject + Sp(4))},
      {'A', kAscii, 9, AsciiSheet(Sp(5) + "     9 messages were imported." + Sp(23))},
      {'A', kAscii, 10, AsciiSheet(Sp(5) + "    17 messages were exported." + Sp(23))},
      {'A', kAscii, 11, AsciiSheet(Sp(58))},
      {'A', kAscii, 12, P("┌───┴─┴") + Rep("─", 58) + P("┴─┴───┐\n")},
      {'A', kAscii, 13, P("│") + Sp(48) + P("┌") + Rep("─", 17) + P("┐") + Sp(3) + P("│\n")},
      {'A', kAscii, 14, P("│  XFERVIEW v3.5") + Sp(33) + P("│") + Sp(3) + P("█") + Sp(8) + P("▒") + Sp(4) + P("│") +
                            Sp(3) + P("│\n")},
      {'A', kAscii, 15, P("│") + Sp(48) + P("│ online") + Sp(3) + P("draft  │") + Sp(3) + P("│\n")},
      {'A', kAscii, 16, P("│") + Sp(48) + P("└") + Rep("─", 17) + P("┘") + Sp(3) + P("│\n")},
      // ANSI: an empty first line, then a sheet one column narrower.
      {'A', kColour, 1, P("ESC[37;40;0m\n")},
      {'A', kColour, 2, Sp(4) + P("ESC[30;47;1m┌─┬") + Rep("─", 57) + P("┬─┐ESC[37;40;0m\n")},
      {'A', kColour, 3, AnsiSheet(Sp(21) + "MEMO" + Sp(32))},
      {'A', kColour, 5, AnsiSheet(" FROM: Metropolitan Relay Net 1" + Sp(26))},
      {'A', kColour, 7, AnsiSheet(" WHEN: 14:20 on 01-03-94" + Sp(33))},
      {'A', kColour, 9, AnsiSheet(" RE: " + subject + Sp(3))},
      {'A', kColour, 11, AnsiSheet(Sp(5) + "    17 messages were exported." + Sp(22))},
      {'A', kColour, 12, AnsiSheet(Sp(57))},
      {'A', kColour, 13, P("ESC[37;40;1m┌───┴─┴") + Rep("─", 57) + P("┴─┴") + Rep("─", 4) + P("┐\n")},
      {'A', kColour, 14, P("│") + Sp(48) + P("ESC[33;44m┌") + Rep("─", 17) + P("┐ESC[37;40m") + Sp(3) + P("│\n")},
      {'A', kColour, 15, P("│  ESC[34mXFERVIEW v3.5ESC[37m") + Sp(33) + P("ESC[33;44m│") + Sp(3) +
                             P("ESC[0mESC[32;5m█ESC[0mESC[33;44;1m") + Sp(8) + P("ESC[31m▒ESC[33m") + Sp(4) +
                             P("│ESC[37;40m") + Sp(3) + P("│\n")},
      {'A', kColour, 17, P("│") + Sp(48) + P("ESC[33;44m└") + Rep("─", 17) + P("┘ESC[37;40m") + Sp(3) +
                             P("│ESC[0m\n")},
      // @-codes: the two macro lines for "G", one more empty line otherwise.
      {'G', kColour, 1, "@X07\n"},
      {'G', kColour, 2, Sp(4) + P("@X78┌─┬") + Rep("─", 57) + P("┬─┐@X07\n")},
      {'G', kColour, 12, AtSheet(Sp(57))},
      {'G', kColour, 13, AtSheet(" It has been noted that @UNAME" + Sp(27))},
      {'G', kColour, 14, AtSheet(" has only read @MREADmessages" + Sp(28))},
      {'G', kColour, 15, P("@X0F┌───┴─┴") + Rep("─", 57) + P("┴─┴") + Rep("─", 4) + P("┐\n")},
      {'P', kColour, 9, AtSheet(" RE: " + subject + Sp(3))},
      {'P', kColour, 13, AtSheet(Sp(57))},
      {'P', kColour, 14, P("@X0F┌───┴─┴") + Rep("─", 57) + P("┴─┴") + Rep("─", 4) + P("┐\n")},
      {'P', kColour, 15, P("│") + Sp(48) + P("@X1E┌") + Rep("─", 17) + P("┐@X0F") + Sp(3) + P("│\n")},
      {'P', kColour, 16, P("│  @X09XFERVIEW v3.5@X0F") + Sp(33) + P("@X1E│") + Sp(3) + P("@X9A█@X1E") + Sp(8) +
                             P("@X1C▒@X1E") + Sp(4) + P("│@X0F") + Sp(3) + P("│\n")},
      {'P', kColour, 18, P("│") + Sp(48) + P("@X1E└") + Rep("─", 17) + P("┘@X0F") + Sp(3) + P("│@X07\n")},
  });
}

// "@NOMORE" and the first row share the file's first line for "G".
TEST(Memo, OnlyDialectGHeadsTheAtCodesWithNoMore) {
  // The "g" entry shows that the letter is matched exactly: it still gets @-codes, but without the
  // prefix. The "A" entry shows that the flag in the renderer's table leaves the ANSI output
  // alone.
  ExpectColourStarts(RenderStyle4, {
                                       {'G', "@NOMORE@X07\n"},
                                       {'P', "@X07\n"},
                                       {'g', "@X07\n"},
                                       {'A', P("ESC[37;40;0m\n")},
                                   });
}

TEST(Memo, MacroLinesStandOnlyInTheAtCodesOfDialectG) {
  const struct {
    char dialect;
    bool macros;
  } cases[] = {{'G', true}, {'P', false}, {'g', false}, {'A', false}};
  for (const auto& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.Render(RenderStyle4);
    const std::string ansi = fixture.ansi.All();
    EXPECT_EQ(ansi.find("@UNAME") != std::string::npos, c.macros) << c.dialect;
    EXPECT_EQ(ansi.find("@MREAD") != std::string::npos, c.macros) << c.dialect;
  }
}

// Whatever the dialect, the ASCII news stream gets the same plain picture,
// without @-codes, macros or escape sequences.
TEST(Memo, AsciiRenderingIsTheSameForEveryDialect) {
  ScreenFixture reference('A');
  reference.Render(RenderStyle4);
  for (const char dialect : {'A', 'G', 'P', 'g'}) {
    ScreenFixture fixture(dialect);
    fixture.Render(RenderStyle4);
    const std::string ascii = fixture.ascii.All();
    EXPECT_EQ(ascii.find('@'), std::string::npos) << dialect;
    EXPECT_EQ(ascii.find('\x1b'), std::string::npos) << dialect;
    EXPECT_EQ(ascii, reference.ascii.All()) << dialect;
  }
}

// "%6d" keeps the count lines at their width up to six characters.
TEST(Memo, CountLinesKeepTheirWidth) {
  const struct {
    std::int16_t imported;
    std::int16_t exported;
    std::string imported_text;
    std::string exported_text;
  } cases[] = {
      {0, 1, "     0 messages were imported.", "     1 messages were exported."},
      {32767, 10000, " 32767 messages were imported.", " 10000 messages were exported."},
      {-32768, -1, "-32768 messages were imported.", "    -1 messages were exported."},
  };
  for (const auto& c : cases) {
    ScreenFixture fixture;
    fixture.input.imported_count = c.imported;
    fixture.input.exported_count = c.exported;
    fixture.Render(RenderStyle4);
    EXPECT_EQ(fixture.ascii.writes[8], AsciiSheet(Sp(5) + c.imported_text + Sp(23)));
    EXPECT_EQ(fixture.ascii.writes[9], AsciiSheet(Sp(5) + c.exported_text + Sp(23)));
    EXPECT_EQ(fixture.ansi.writes[9], AnsiSheet(Sp(5) + c.imported_text + Sp(22)));
    EXPECT_EQ(PrintedWidth(fixture.ansi.writes[10]), 67);
  }
}

// The subject is not centred: a short network name stands at the start of
// its field.
TEST(Memo, SubjectIsNotCentred) {
  ScreenFixture fixture;
  fixture.input.network_name.Assign("MetroNet");
  fixture.Render(RenderStyle4);
  EXPECT_EQ(fixture.ascii.writes[7], AsciiSheet(" RE: Last Successful MetroNet Transfer" + Sp(16 + 4)));
  EXPECT_EQ(fixture.ascii.writes[3], AsciiSheet(" FROM: MetroNet" + Sp(16 + 27)));
}

}  // namespace
}  // namespace xferview
// clang-format on
