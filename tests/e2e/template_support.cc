/*
 * Compares terminal screens cell by cell for the template tests, and turns @X colour codes into
 * SGR sequences so that the same terminal can paint both kinds of news file. The two meet in the
 * tests: converted text is painted first, then its cells are compared.
 */
#include "template_support.h"

#include <gtest/gtest.h>

namespace xferview_e2e {

std::string Described(const Cell& cell) {
  return "U+" + std::to_string(static_cast<unsigned>(cell.character)) + " fg " +
         std::to_string(cell.foreground_colour) + " bg " + std::to_string(cell.background_colour) +
         (cell.bold ? " bold" : "") + (cell.blink ? " blink" : "");
}

void ExpectCells(const Screen& screen, const ExpectedCells& expected, const std::string& label) {
  int wrong = 0;
  for (std::size_t r = 0; r < screen.size(); ++r) {
    for (std::size_t c = 0; c < screen[r].size(); ++c) {
      const int row = static_cast<int>(r) + 1;
      const int column = static_cast<int>(c) + 1;
      const Cell& got = screen[r][c];
      const Cell want = expected(row, column);
      const bool same = got.character == want.character && got.foreground_colour == want.foreground_colour &&
                        got.background_colour == want.background_colour && got.bold == want.bold &&
                        got.blink == want.blink;
      // The count goes up for each differing cell, even after the messages stop at twenty, so the
      // final check reports the full number.
      if (!same && ++wrong <= 20) {
        ADD_FAILURE() << label << ": row " << row << ", column " << column << ": " << Described(got) << ", not "
                      << Described(want);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << label << ": cells that differ";
}

// PC numbering of the colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5
// magenta, 6 brown, 7 light grey; 8 and above bright, or blinking for the
// background.
std::string AtCodesAsAnsi(std::string text) {
  // SGR swaps red and blue against the PC order: PC 1, blue, gives 4.
  static constexpr int kSgrOfPc[] = {0, 4, 2, 6, 1, 5, 3, 7};
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  if (text.starts_with("@NOMORE")) text.erase(0, 7);
  std::string ansi;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An "@X" without two upper-case hex digits after it stays as plain text.
    if (text.compare(i, 2, "@X") == 0 && i + 3 < text.size() && digit(text[i + 2]) >= 0 && digit(text[i + 3]) >= 0) {
      const int background = digit(text[i + 2]);
      const int foreground = digit(text[i + 3]);
      // The leading 0 clears bold and blink left by the code before. "@X1E" gives "0;33;44;1".
      ansi += "\x1b[0;" + std::to_string(30 + kSgrOfPc[foreground % 8]) + ";" +
              std::to_string(40 + kSgrOfPc[background % 8]) + (foreground >= 8 ? ";1" : "") +
              (background >= 8 ? ";5" : "") + "m";
      // The loop's own step passes the fourth character.
      i += 3;
    } else {
      ansi += text[i];
    }
  }
  return ansi;
}

}  // namespace xferview_e2e
