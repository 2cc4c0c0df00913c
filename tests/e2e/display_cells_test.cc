// Display mode as the sysop sees it on a terminal of today, which clears on
// ESC[2J without homing the cursor: the Plaque and the publications screen,
// shown at an 80 by 25 terminal that already holds other output, paint the
// same cells as their ANSI news files in a fresh terminal.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "late_screens_support.h"
#include "terminal_support.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr char kClosingText[] = "XFERVIEW complete.";

struct ScreenCase {
  const char* comment;
  const char* log_type;  // configuration line 3
  const char* screen;    // the numeric switch, and configuration line 4
  std::string log;
};

const ScreenCase kScreenCases[] = {
    {"the Plaque", "PC", "6", xferview_data::WorkedLogPCOf("01-03-94")},
    {"the publications screen", "I", "1",
     "01/03/94 imported\r\n Weekly Market Letter\r\n"
     "01/03/94 imported\r\n City Council Minutes\r\n"
     "01/03/94 imported\r\n Harbour Tide Tables\r\n"},
};

// The row (1-based) that shows the closing line; 0 when none does.
int ClosingRow(const Screen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    if (TextAt(screen, row, 3, sizeof kClosingText - 1) == kClosingText) return row;
  }
  return 0;
}

// The last row (1-based) with a cell that is not a black blank.
int LastPaintedRow(const Screen& screen) {
  int last = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (const Cell& cell : screen[static_cast<std::size_t>(row - 1)]) {
      if (cell.character != U' ' || cell.background != Background::kBlack) last = row;
    }
  }
  return last;
}

TEST(DisplayCells, ClearedScreensPaintWhatTheirNewsFilesPaint) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const ScreenCase& c : kScreenCases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    board.Write("BOARD.CFG", Configuration(c.log_type, c.screen, "A", "MAIL.LOG"));
    board.Write("MAIL.LOG", c.log);
    RunOptions options;
    ASSERT_EQ(board.RunXferview({"/NI", "BOARD.CFG"}, options).exit_status, 0);
    const Screen fresh = ShowInTerminal(board, board.Read("NEWS.ANS"), kColumns, kRows);

    // Thirty lines of the sysop's own first, then the run, a key at its one
    // prompt, and the cells once it has ended.
    const std::string shell = "seq 30; " + XferviewAtTheTerminal(board, std::string("/") + c.screen + " BOARD.CFG") +
                              "; " + Terminal::Signal(board, "ended") + "; sleep 60";
    const Terminal terminal(board, kColumns, kRows, shell);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.WaitForText("Press any key"));
    terminal.SendKeys("x");
    ASSERT_TRUE(terminal.WaitFor("ended"));
    const Screen shown = terminal.Cells();

    // The closing line follows the picture; every row above it is the
    // news file's.
    const int closing_row = ClosingRow(shown);
    ASSERT_GT(closing_row, LastPaintedRow(fresh)) << terminal.Text();
    int wrong = 0;
    for (int row = 1; row < closing_row; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& want = fresh[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
        const Cell& got = shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
        if ((got.character != want.character || got.background != want.background) && ++wrong <= 20) {
          ADD_FAILURE() << "row " << row << ", column " << column << ": " << NameOf(got.background) << " "
                        << TextAt(shown, row, column, 1) << ", not " << NameOf(want.background) << " "
                        << TextAt(fresh, row, column, 1);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << terminal.Text();
  }
}

// A terminal smaller than the screens is told in one line before the first
// screen; the screens follow as on any terminal.
TEST(DisplayCells, SmallTerminalIsToldItsSize) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  const std::string shell = XferviewAtTheTerminal(board, "/1 BOARD.CFG </dev/null >SHOWN") + "; " +
                            Terminal::Signal(board, "ended") + "; sleep 60";
  const Terminal small(board, 72, 20, shell);
  ASSERT_TRUE(small.started());
  // Output to a file: the console is no terminal, and nothing is told.
  ASSERT_TRUE(small.WaitFor("ended"));
  EXPECT_EQ(board.Read("SHOWN").find("===> The screens need"), std::string::npos);

  BoardFolder at_the_terminal;
  at_the_terminal.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  at_the_terminal.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  const Terminal terminal(at_the_terminal, 72, 20,
                          XferviewAtTheTerminal(at_the_terminal, "/1 BOARD.CFG") + "; sleep 60");
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitForText("Press any key"));
  const std::string text = terminal.Text();
  EXPECT_NE(text.find("===> The screens need a terminal of 80 by 25; this one is 72 by 20."), std::string::npos)
      << text;
  terminal.SendKeys("Escape");
}

}  // namespace
}  // namespace xferview_e2e
