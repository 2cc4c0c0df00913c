/*
 * Plays text and escape sequences into a fresh AnsiTerminal and checks the cells, the cursor and
 * the count of painted rows that result. The table of cases compares glyphs alone, through
 * TextOfRows, which turns the painted rows into strings. Separate tests look at colours, coloured
 * blanks, sequences cut across calls, and the rows past the screen with their scrolling. At() and
 * the cursor count rows and columns from 0, while the sequences count them from 1.
 */
#include "text/ansi_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"

namespace xferview {
namespace {

// A row's glyphs with the trailing blanks dropped.
std::string TextOfRow(const AnsiTerminal& terminal, int row) {
  std::string text;
  for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
    text += static_cast<char>(terminal.At(row, column).glyph);
  }
  // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the text comes out
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Stops at painted_rows(), so the expected rows of a case also fix how many rows count as painted.
// A row written and then erased still shows up as an empty string.
std::vector<std::string> TextOfRows(const AnsiTerminal& terminal) {
  std::vector<std::string> rows;
  for (int row = 0; row < terminal.painted_rows(); ++row) rows.push_back(TextOfRow(terminal, row));
  return rows;
}

struct PaintingCase {
  const char* comment;
  std::string played;
  std::vector<std::string> rows;  // the painted rows, trailing blanks dropped
};

class Painting : public testing::TestWithParam<PaintingCase> {};

TEST_P(Painting, PutsTheCharactersWhereTheSequencesSay) {
  AnsiTerminal terminal;
  terminal.Play(GetParam().played);
  EXPECT_EQ(TextOfRows(terminal), GetParam().rows);
}

const std::string k80(80, 'x');

// After 80 characters the cursor stands at column 80, past the last cell, and the wrap waits for
// the next character. A lone LF keeps that column, so in k80 + "\ny" the y wraps once more and
// leaves row 1 empty; a CR first cancels the wrap. In the case of moves by counts, 3;3H and 2A
// lead to row 0, column 2, for A; B then lands at row 1, column 3, C at 7, D at 6, and the zero
// count moves one column, to E at 8.
INSTANTIATE_TEST_SUITE_P(
    AnsiTerminal, Painting,
    testing::Values(
        PaintingCase{"Cr lf starts the next row", "AB\r\nC", {"AB", "C"}},
        PaintingCase{"Lf alone keeps the column", "AB\nC", {"AB", "  C"}},
        PaintingCase{"Cr alone overwrites", "ABC\rx", {"xBC"}},
        PaintingCase{"The eightieth character wraps only with the next", k80 + "y", {k80, "y"}},
        PaintingCase{"Cr lf after a full row gives no empty row", k80 + "\r\ny", {k80, "y"}},
        PaintingCase{"Lf after a full row leaves the wrap pending", k80 + "\ny", {k80, "", "y"}},
        PaintingCase{"Cursor position", "\x1b[3;5HX\x1b[1;2fY", {" Y", "", "    X"}},
        PaintingCase{
            "Cursor position defaults and zeroes mean one", "\x1b[2;2HA\x1b[HB\x1b[0;0HC\x1b[;3HD", {"C D", " A"}},
        PaintingCase{"Cursor position stops at column 80", "\x1b[1;200HA", {std::string(79, ' ') + "A"}},
        PaintingCase{
            "Moves by counts and by one", "\x1b[3;3H\x1b[2AA\x1b[BB\x1b[3CC\x1b[2DD\x1b[0CE", {"  A", "   B  DCE"}},
        PaintingCase{"Moves stop at the edges", "\x1b[5AA\x1b[9DB\x1b[99CC", {"B" + std::string(78, ' ') + "C"}},
        PaintingCase{
            "Move right from a pending wrap stays in column 80", k80 + "\x1b[1C" + "y", {k80.substr(0, 79) + "y"}},
        PaintingCase{
            "Move left from a pending wrap reaches column 80", k80 + "\x1b[D" + "y", {k80.substr(0, 79) + "y"}},
        PaintingCase{"Save and restore", "\x1b[2;3H\x1b[sA\x1b[5;9HB\x1b[uC", {"", "  C", "", "", "        B"}},
        PaintingCase{"Save and restore by esc seven and eight",
                     "ab\x1b"
                     "7\r\n\x1b"
                     "8c",
                     {"abc"}},
        PaintingCase{"Clear blanks and homes", "abc\r\ndef\x1b[2JX", {"X"}},
        PaintingCase{"Erase line forms",
                     "abcdef\x1b[1;3H\x1b[K\r\nabcdef\x1b[2;3H\x1b[1K\r\nabcdef\x1b[2K",
                     {"ab", "   def", ""}},
        PaintingCase{"Tabs stop every eight columns", "a\tb\tc", {"a       b       c"}},
        PaintingCase{"Tab stops at the last column and keeps a wrap due",
                     std::string(75, ' ') + "\ta\tb",
                     {std::string(79, ' ') + "a", "b"}},
        PaintingCase{"Backspace steps back", "ab\bc\b\b\bd", {"dc"}},
        PaintingCase{"Control bytes are characters", "\x01\x02\x0e\x1a\x7f\x1c", {"\x01\x02\x0e\x1a\x7f\x1c"}},
        PaintingCase{"Nul and bell show nothing", std::string("a\0\ab", 4), {"ab"}},
        PaintingCase{"Other sequences are dropped", "\x1b[?25lA\x1b[1;2;3zB\x1b(0C\x1b[>1;2cD", {"ABCD"}},
        PaintingCase{"Controls inside a sequence act", "abc\x1b[\r2Cd", {"abd"}},
        PaintingCase{"Esc inside a sequence starts another", "\x1b[3\x1b[1;4Hx", {"   x"}}),
    xferview_data::NameOfRow<PaintingCase>);

// One terminal gets the string whole, the other one byte per Play, so the second must keep a
// half-read sequence and its parameters between calls.
TEST(AnsiTerminal, ASequenceMayBeCutAcrossPlays) {
  AnsiTerminal whole;
  AnsiTerminal cut;
  const std::string played = "\x1b[33;44;1mA\x1b[12;34HB\x1b[2J\x1b[5CC";
  whole.Play(played);
  for (const char byte : played) cut.Play(std::string(1, byte));
  for (int row = 0; row < AnsiTerminal::kScreenRows; ++row) {
    for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
      ASSERT_EQ(whole.At(row, column), cut.At(row, column)) << row << "," << column;
    }
  }
  // The clear homes the cursor, the move takes it to column 5, and writing C takes it to 6. This
  // also shows that the sequences acted, which two equal screens alone would not.
  EXPECT_EQ(cut.cursor_column(), 6);
}

TEST(AnsiTerminal, ColoursOfTheParameters) {
  AnsiTerminal terminal;
  terminal.Play("a\x1b[33;44;1mb\x1b[0mc\x1b[5;31md\x1b[me\x1b[37;41mf\x1b[1;5;22mg\x1b[25;39;49mh\x1b[32;4;7mi");
  using C = AnsiColour;
  // One entry per letter: foreground, background, then the flags set by parameters 1 and 5.
  // Colours carry over until changed, so g keeps the red background of f, and its 22 takes back
  // the 1 but not the 5. An empty parameter list resets as 0 does, and 4 and 7 change nothing.
  const CellColours expected[] = {
      {C::kWhite, C::kBlack, false, false}, {C::kYellow, C::kBlue, true, false},  {C::kWhite, C::kBlack, false, false},
      {C::kRed, C::kBlack, false, true},    {C::kWhite, C::kBlack, false, false}, {C::kWhite, C::kRed, false, false},
      {C::kWhite, C::kRed, false, true},    {C::kWhite, C::kBlack, false, false}, {C::kGreen, C::kBlack, false, false},
  };
  for (int column = 0; column < static_cast<int>(std::size(expected)); ++column) {
    EXPECT_EQ(terminal.At(0, column).colours, expected[column]) << "column " << column;
    // The letters stand in adjacent columns, so a colour sequence that took up a cell would shift
    // them and fail here.
    EXPECT_EQ(terminal.At(0, column).glyph, 'a' + column);
  }
}

// Erasing fills with the current background but not with the rest of the colours: the yellow, the
// 1 and the 5 in force do not reach the blanks, which come out white on blue.
TEST(AnsiTerminal, BlanksTakeTheBackgroundOfTheMoment) {
  AnsiTerminal terminal;
  terminal.Play("\x1b[33;44;1;5mabc\x1b[2J");
  const TerminalCell blue_blank{' ', {AnsiColour::kWhite, AnsiColour::kBlue, false, false}};
  EXPECT_EQ(terminal.At(0, 0), blue_blank);
  EXPECT_EQ(terminal.At(24, 79), blue_blank);
  // A clear in a colour paints the caller's whole screen.
  EXPECT_EQ(terminal.painted_rows(), AnsiTerminal::kScreenRows);
  EXPECT_EQ(terminal.cursor_row(), 0);
  EXPECT_EQ(terminal.cursor_column(), 0);

  // The 30 in the sequence is row index 29, so erasing that line in red raises the count of
  // painted rows to 30.
  terminal.Play("\x1b[30;1H\x1b[41m\x1b[K");
  EXPECT_EQ(terminal.At(29, 0).colours.background, AnsiColour::kRed);
  EXPECT_EQ(terminal.painted_rows(), 30);
}

// A blank on black equals a default TerminalCell, so erasing in black leaves the count at 0.
// Moving the cursor down does not raise it either.
TEST(AnsiTerminal, BlanksInBlackPaintNoRow) {
  AnsiTerminal terminal;
  EXPECT_EQ(terminal.painted_rows(), 0);
  terminal.Play("\x1b[40m\x1b[2J\x1b[10;1H\x1b[2K\r\n\r\n");
  EXPECT_EQ(terminal.painted_rows(), 0);
  EXPECT_EQ(terminal.At(3, 3), TerminalCell{});
}

TEST(AnsiTerminal, RowsGoOnPastTheScreenUntilTheLastThenScroll) {
  AnsiTerminal terminal;
  for (int row = 0; row < 40; ++row) terminal.Play(std::to_string(row) + "\r\n");
  EXPECT_EQ(terminal.painted_rows(), 40);
  EXPECT_EQ(TextOfRow(terminal, 39), "39");

  // A row number past kMaxRows stops at the last row, so "last" is written at kMaxRows - 1. The
  // line feed there scrolls the screen by one: "last" moves up to kMaxRows - 2, "after" takes the
  // last row, and "1" moves into row 0.
  terminal.Play("\x1b[" + std::to_string(AnsiTerminal::kMaxRows + 5) + ";1Hlast\r\nafter");
  EXPECT_EQ(terminal.painted_rows(), AnsiTerminal::kMaxRows);
  EXPECT_EQ(TextOfRow(terminal, AnsiTerminal::kMaxRows - 2), "last");
  EXPECT_EQ(TextOfRow(terminal, AnsiTerminal::kMaxRows - 1), "after");
  EXPECT_EQ(TextOfRow(terminal, 0), "1");  // the first row scrolled away
}

// Moving down by kMaxRows from row 0 stops at the last row with nothing painted yet. The line feed
// then leaves the cursor there, and the text that follows makes the count jump from 0 to kMaxRows.
TEST(AnsiTerminal, ALineFeedAtTheLastRowOfAScreenWithNoRowYetScrollsNothing) {
  AnsiTerminal terminal;
  terminal.Play("\x1b[" + std::to_string(AnsiTerminal::kMaxRows) + "B\nfirst");
  EXPECT_EQ(terminal.cursor_row(), AnsiTerminal::kMaxRows - 1);
  EXPECT_EQ(terminal.painted_rows(), AnsiTerminal::kMaxRows);
  EXPECT_EQ(TextOfRow(terminal, AnsiTerminal::kMaxRows - 1), "first");
  EXPECT_EQ(TextOfRow(terminal, 0), "");
}

}  // namespace
}  // namespace xferview
