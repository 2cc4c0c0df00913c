// The painted ANSI news files as a real terminal shows them. The Plaque and
// the publications screen place the cursor or rely on the wrap at column 80
// instead of writing line by line, so their pictures are only seen in the
// cells of a terminal: the news file is shown in a detached tmux of exactly
// 80 columns, read back with capture-pane -e, and the background of every
// cell is compared with the panel, shadow and field that the screen paints.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e_support.h"
#include "late_screens_support.h"
#include "terminal_support.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 40;

// Compares every cell's background with `expected(row, column)`, 1-based.
template <class Expected>
void ExpectBackgrounds(const Screen& screen, Expected expected) {
  int wrong = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Background got = screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].background;
      const Background want = expected(row, column);
      if (got != want && ++wrong <= 20) {
        ADD_FAILURE() << "row " << row << ", column " << column << ": " << NameOf(got) << ", not " << NameOf(want);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "cells of the wrong background";
}

TEST(TerminalCells, PlaqueIsABluePanelWithAShadowOnACyanField) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "6", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  ASSERT_EQ(board.RunXferview({"/NI", "BOARD.CFG"}).exit_status, 0);
  const Screen screen = ShowInTerminal(board, board.Read("NEWS.ANS"), kColumns, kRows);

  ExpectBackgrounds(screen, [](int row, int column) {
    if (row >= 19) return Background::kBlack;
    if (row >= 3 && row <= 15 && column >= 8 && column <= 68) return Background::kBlue;
    if (row >= 4 && row <= 15 && (column == 69 || column == 70)) return Background::kBlack;
    if (row == 16 && column >= 10 && column <= 70) return Background::kBlack;
    return Background::kCyan;
  });
  // The centred texts on the panel: the name slot from column 25, "Our"
  // after 29 blue cells, the stamp after 22.
  EXPECT_EQ(TextAt(screen, 5, 25, 23), "     Harbour Lights BBS");
  EXPECT_EQ(TextAt(screen, 9, 37, 3), "Our");
  EXPECT_EQ(TextAt(screen, 12, 30, 17), "14:20 on 01-03-94");
}

TEST(TerminalCells, PublicationsScreenIsABluePanelWithAShadowOnACyanField) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("I", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG",
              "01/03/94 imported\r\n Weekly Market Letter\r\n"
              "01/03/94 imported\r\n City Council Minutes\r\n"
              "01/03/94 imported\r\n Harbour Tide Tables\r\n");
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  ASSERT_EQ(run.exit_status, 0);
  const Screen screen = ShowInTerminal(board, board.Read("NEWS.ANS"), kColumns, kRows);

  constexpr int kPublications = 3;
  ExpectBackgrounds(screen, [](int row, int column) {
    constexpr int last_panel_row = kPublications + 8;
    if (row > kPublications + 11) return Background::kBlack;
    if (row >= 3 && row <= last_panel_row) {
      if (column >= 5 && column <= 73) return Background::kBlue;
      if (row > 3 && (column == 74 || column == 75)) return Background::kBlack;  // no shadow beside the first row
      return Background::kCyan;
    }
    if (row == last_panel_row + 1 && column >= 7 && column <= 75) return Background::kBlack;
    return Background::kCyan;
  });
  // One row per publication, in the order of the log, centred at 69 on the
  // panel: 24 blue cells before a 20-character name, 25 before a 19.
  EXPECT_EQ(TextAt(screen, 7, 29, 20), "Weekly Market Letter");
  EXPECT_EQ(TextAt(screen, 8, 29, 20), "City Council Minutes");
  EXPECT_EQ(TextAt(screen, 9, 30, 19), "Harbour Tide Tables");
  EXPECT_EQ(TextAt(screen, 11, 60, 13), "Xferview v3.5");
}

// Ctrl-C at a display-mode prompt, typed at a real terminal: the run ends
// with 130, and the terminal echoes and reads whole lines again.
TEST(TerminalCells, CtrlCAtAPromptGivesTheTerminalBack) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  const std::string shell = XferviewAtTheTerminal(board, "/1 BOARD.CFG") +
                            "; echo $? > STATUS.tmp; stty -a > STTY; mv STATUS.tmp STATUS; sleep 60";
  const Terminal terminal(board, kColumns, kRows, shell);
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitForText("Press any key"));
  terminal.SendKeys("C-c");
  for (int attempt = 0; attempt < 200 && !board.Exists("STATUS"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  const std::string shown = terminal.Text();
  EXPECT_NE(shown.find("XFERVIEW was interrupted by signal 2 (SIGINT)."), std::string::npos) << shown;
  EXPECT_EQ(board.Read("STATUS"), "130\n");
  const std::string settings = board.Read("STTY");
  EXPECT_NE(settings.find(" icanon"), std::string::npos) << settings;
  EXPECT_NE(settings.find(" echo "), std::string::npos) << settings;
  EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));  // display mode logs nothing
}

}  // namespace
}  // namespace xferview_e2e
