#include "text/painted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/at_codes_test_support.h"

namespace xferview {
namespace {

class StringStream final : public TextStream {
 public:
  void Write(std::string_view cp437) override { text.append(cp437); }
  std::string text;
};

AnsiTerminal Painted(std::string_view ansi) {
  AnsiTerminal terminal;
  terminal.Play(ansi);
  return terminal;
}

std::string CharactersOf(std::string_view ansi) {
  StringStream out;
  WritePaintedCharacters(Painted(ansi), out);
  return out.text;
}

std::string AtCodesOf(std::string_view ansi) {
  StringStream out;
  WritePaintedAtCodes(Painted(ansi), out);
  return out.text;
}

std::string Row(char c) { return std::string(AnsiTerminal::kColumns, c); }

TEST(PaintedText, CharactersRowByRowWithTheirTrailingBlanksCut) {
  // Blanks in colour are blanks all the same; the blanks before a
  // character stay, and a row that nothing painted is an empty line.
  EXPECT_EQ(CharactersOf("\x1b[44m  Harbour   \x1b[0m\r\n\r\n\x1b[10C\xdb\xb2 \r\n"),
            "  Harbour\n\n          \xdb\xb2\n");
  EXPECT_EQ(CharactersOf(""), "");
  EXPECT_EQ(CharactersOf(Row('x') + "y"), Row('x') + "\ny\n");  // the wrap at column 80
  EXPECT_EQ(CharactersOf("\x1b[3;5Hlow"), "\n\n    low\n");
}

TEST(PaintedText, AtCodesOfTheColoursAsTheBoardsNumberThem) {
  // The examples of the @X numbering: yellow on blue, light grey on red,
  // blinking red on black, white on red; the normal colours at the end.
  EXPECT_EQ(AtCodesOf("\x1b[33;44;1mA\x1b[37;41;22mB\x1b[0;31;5mC\x1b[0;37;41;1mD"), "@X1EA@X47B@X84C@X4FD\n@X07");
  // One code for a run of one colour, and none for the plain blanks that
  // end a row, which are cut.
  EXPECT_EQ(AtCodesOf("\x1b[32mgreen\x1b[0m  \r\n\x1b[32mgreen"), "@X02green\ngreen\n@X07");
  // Blanks in colour are kept, and so are blanks before a character.
  EXPECT_EQ(AtCodesOf("\x1b[46m  \x1b[0m  x"), "@X37  @X07  x\n@X07");
  EXPECT_EQ(AtCodesOf(""), "@X07");
}

TEST(PaintedText, AFullRowHasNoLineEndAndARowAfterItTakesAtLeastOneCharacter) {
  const std::string full = Row('=');
  EXPECT_EQ(AtCodesOf(full + "\r\nnext"), "@X07" + full + "next\n@X07");
  // An empty row after a full one: one blank brings a terminal of today
  // and a DOS one alike to the row after it.
  EXPECT_EQ(AtCodesOf(full + "\r\n\r\nnext"), "@X07" + full + " \nnext\n@X07");
  EXPECT_EQ(AtCodesOf(full + full), "@X07" + full + full + "@X07");
}

// The @X text, read back by the board's display, paints the cells that the
// ANSI screen painted.
TEST(PaintedText, AtCodesPaintTheCellsOfTheScreen) {
  const std::string screens[] = {
      "\x1b[0m\x1b[2J\x1b[1;33;44m Harbour Lights \x1b[0m\r\n\x1b[5C\x1b[36m\xc9\xcd\xcd\xbb\r\n",
      "\x1b[46m" + Row(' ') + "\x1b[44m" + std::string(4, ' ') + "\x1b[40m  \x1b[46m" + std::string(74, ' '),
      Row('a') + "\r\n\r\n\x1b[5;31mblinking\x1b[25;1;32m bright \x1b[7;1H\x1b[47m \x1b[0m",
      "\x1b[s\x1b[3Bdown\x1b[u\x1b[35mup\x1b[10;75Hwrapped past the edge",
      "\x01\x02\x7f smileys and the house",
  };
  for (const std::string& screen : screens) {
    const AnsiTerminal painted = Painted(screen);
    StringStream at_codes;
    WritePaintedAtCodes(painted, at_codes);
    AnsiTerminal read_back;
    at_codes_test::PlayAtCodes(at_codes.text, read_back);
    ASSERT_EQ(read_back.painted_rows(), painted.painted_rows()) << at_codes.text;
    for (int row = 0; row < painted.painted_rows(); ++row) {
      for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
        EXPECT_EQ(read_back.At(row, column), painted.At(row, column))
            << "row " << row + 1 << ", column " << column + 1 << " of " << at_codes.text;
      }
    }
  }
}

}  // namespace
}  // namespace xferview
