/*
 * Checks line ends by the cells painted after them.
 */
#include "text/terminal_stream.h"

#include <gtest/gtest.h>

namespace xferview {
namespace {

TEST(TerminalStream, ALineEndReturnsAsInADosTextFile) {
  AnsiTerminal terminal;
  TerminalStream stream(terminal);
  XFERVIEW_PRINT(stream, "ab%s\n", "\xCD");
  // The cursor goes to cell (1, 4); two line ends then put d at (3, 0), not (3, 4).
  XFERVIEW_PRINT(stream, "c\x1b[2;%dH\n\nd", 5);
  EXPECT_EQ(terminal.At(0, 2).glyph, 0xCD);
  EXPECT_EQ(terminal.At(1, 0).glyph, 'c');
  EXPECT_EQ(terminal.At(2, 0).glyph, ' ');
  EXPECT_EQ(terminal.At(3, 0).glyph, 'd');
  EXPECT_EQ(terminal.painted_rows(), 4);
}

}  // namespace
}  // namespace xferview
