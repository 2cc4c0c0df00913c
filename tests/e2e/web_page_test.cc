// The web page of --html against an independent terminal and a real
// browser. The ANSI news file of each style and of the publications screen
// is shown in tmux and read back cell by cell; the page of the same run
// must hold the same cells (glyph, colours, blink), and headless Chromium
// must paint each of them in the tmux cell's background, with ink where
// the cell holds a character, in its foreground colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "page_support.h"
#include "row_names.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kTerminalRows = 60;
// HTML's own characters in the name, which the page must write as
// references and the browser show as they are.
constexpr char kBbsName[] = "Bits & <Bytes> \"BBS\"";

// The VGA colours: ESC[30-37m, then their bright forms.
constexpr const char* kVga[16] = {"000000", "AA0000", "00AA00", "AA5500", "0000AA", "AA00AA", "00AAAA", "AAAAAA",
                                  "555555", "FF5555", "55FF55", "FFFF55", "5555FF", "FF55FF", "55FFFF", "FFFFFF"};

struct ScreenCase {
  const char* comment;
  const char* log_type;
  const char* style;
  const char* log;
};

const std::string kPcLog = xferview_data::kWorkedLogPC;
const ScreenCase kScreens[] = {
    {"Style 1, the Banner", "PC", "1", kPcLog.c_str()},
    {"Style 2, the Crossbar", "PC", "2", kPcLog.c_str()},
    {"Style 3, the Arrow Link", "PC", "3", kPcLog.c_str()},
    {"Style 4, the Memo", "PC", "4", kPcLog.c_str()},
    {"Style 5, the Envelope", "PC", "5", kPcLog.c_str()},
    {"Style 6, the Plaque", "PC", "6", kPcLog.c_str()},
    {"Style 7, Quality Mail", "PC", "7", kPcLog.c_str()},
    {"Style 8, the Notice Board", "PC", "8", kPcLog.c_str()},
    {"The publications screen", "I", "1", xferview_data::kWorkedLogI},
};

bool HoldsInk(char32_t character) { return character != U' ' && character != U'\u00A0'; }

int ForegroundOf(const Cell& cell) { return cell.foreground_colour + (cell.bold ? 8 : 0); }

// The last row of the terminal that shows anything, counted from 1; 0 for none.
int LastPaintedRow(const Screen& screen) {
  int last = 0;
  for (int row = 1; row <= static_cast<int>(screen.size()); ++row) {
    for (const Cell& cell : screen[static_cast<std::size_t>(row - 1)]) {
      if (HoldsInk(cell.character) || cell.background_colour != 0) last = row;
    }
  }
  return last;
}

// A board of the case, run with --html; its ANSI news file and page.
struct PageRun {
  std::string news;
  std::string page;
};

PageRun RunWithPage(const BoardFolder& board, const ScreenCase& screen, const std::string& dialect,
                    const std::vector<std::string>& html_option) {
  board.Write("BOARD.CFG", Configuration(screen.log_type, screen.style, dialect, "MAIL.LOG", kBbsName));
  board.Write("MAIL.LOG", screen.log);
  std::vector<std::string> arguments = {"/NI", "BOARD.CFG"};
  arguments.insert(arguments.end(), html_option.begin(), html_option.end());
  const ProgramRun run = board.RunXferview(arguments);
  EXPECT_EQ(run.exit_status, 0) << run.console;
  return {board.Read("NEWS.ANS"), board.Read(html_option.size() == 1 ? "page=.html" : "page.html")};
}

class WebPage : public testing::TestWithParam<ScreenCase> {};

TEST_P(WebPage, HoldsTheCellsThatTmuxPaintsFromTheAnsiNewsFile) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  const PageRun run = RunWithPage(board, GetParam(), "A", {"--html", "page.html"});
  const Screen terminal = ShowInTerminal(board, run.news, kColumns, kTerminalRows);
  const PageRows page = CellsOfPage(run.page);
  ASSERT_EQ(static_cast<int>(page.size()), LastPaintedRow(terminal)) << "the rows the screen paints, no more";
  int wrong = 0;
  for (std::size_t row = 0; row < page.size(); ++row) {
    ASSERT_EQ(page[row].size(), static_cast<std::size_t>(kColumns)) << "row " << row + 1;
    for (std::size_t column = 0; column < page[row].size(); ++column) {
      const Cell& want = terminal[row][column];
      const PageCell& got = page[row][column];
      const bool ink = HoldsInk(want.character);
      if ((got.character != want.character || got.background != want.background_colour ||
           (ink && (got.foreground != ForegroundOf(want) || got.blink != want.blink))) &&
          ++wrong <= 10) {
        ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": U+" << std::hex
                      << static_cast<std::uint32_t>(got.character) << " f" << std::dec << got.foreground << " b"
                      << got.background << (got.blink ? " blinking" : "") << ", tmux: U+" << std::hex
                      << static_cast<std::uint32_t>(want.character) << " f" << std::dec << ForegroundOf(want) << " b"
                      << want.background_colour << (want.blink ? " blinking" : "");
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "cells unlike tmux's";
}

// The page is the ANSI rendering's whatever the board's dialect, and
// --html=FILE is --html FILE.
TEST_P(WebPage, IsTheSameForEveryDialectAndBothFormsOfTheOption) {
  BoardFolder ansi_board;
  BoardFolder at_code_board;
  const PageRun ansi = RunWithPage(ansi_board, GetParam(), "A", {"--html", "page.html"});
  const PageRun at_codes = RunWithPage(at_code_board, GetParam(), "G", {"--html=page=.html"});
  EXPECT_NE(at_codes.news.find("@X"), std::string::npos);
  ASSERT_FALSE(ansi.page.empty());
  EXPECT_EQ(at_codes.page, ansi.page);
}

bool ChromiumIsInstalled() { return RunCommand({"chromium", "--version"}).status == 0; }

// One word per cell from page_cells.py: its colours, most pixels first.
std::vector<std::vector<std::string>> BrowserCells(const std::string& output) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    rows.emplace_back();
    for (std::string word; words >> word;) rows.back().push_back(word);
  }
  return rows;
}

// "RRGGBB:n,RRGGBB:n" as the colours alone.
std::vector<std::string> ColoursOf(const std::string& word) {
  std::vector<std::string> colours;
  std::istringstream parts(word);
  for (std::string part; std::getline(parts, part, ',');) colours.push_back(part.substr(0, part.find(':')));
  return colours;
}

bool Holds(const std::vector<std::string>& colours, const std::string& colour) {
  return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

TEST_P(WebPage, ChromiumPaintsEveryCellInTheColoursOfTmux) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  if (!ChromiumIsInstalled()) GTEST_SKIP() << "chromium is not installed (bash scripts/install-missing.sh)";
  BoardFolder board;
  const PageRun run = RunWithPage(board, GetParam(), "A", {"--html", "page.html"});
  const Screen terminal = ShowInTerminal(board, run.news, kColumns, kTerminalRows);
  const int rows = LastPaintedRow(terminal);
  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the path is joined to XFERVIEW_SOURCE_DIR
  const CommandResult shot = RunCommand({"python3", XFERVIEW_SOURCE_DIR "/tests/browser/page_cells.py",
                                         board.PathOf("page.html"), std::to_string(rows), board.PathOf("page.png")},
                                        StandardError::kKept);
  ASSERT_EQ(shot.status, 0) << shot.output;
  const auto cells = BrowserCells(shot.output);
  ASSERT_EQ(static_cast<int>(cells.size()), rows);
  int wrong = 0;
  for (int row = 0; row < rows; ++row) {
    ASSERT_EQ(cells[static_cast<std::size_t>(row)].size(), static_cast<std::size_t>(kColumns));
    for (int column = 0; column < kColumns; ++column) {
      const Cell& want = terminal[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      const std::vector<std::string> colours =
          ColoursOf(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
      const std::string background = kVga[want.background_colour & 7];
      const std::string ink = kVga[ForegroundOf(want) & 15];
      bool right = false;
      if (!HoldsInk(want.character) || ink == background) {
        right = colours.size() == 1 && colours[0] == background;
      } else if (want.character == U'\u2588') {  // the full block is ink alone
        right = colours.size() == 1 && colours[0] == ink;
      } else {
        // The PC's font draws in whole pixels: the two colours and no third.
        right = colours.size() == 2 && Holds(colours, background) && Holds(colours, ink);
      }
      if (!right && ++wrong <= 10) {
        ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": the browser shows "
                      << cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] << ", tmux "
                      << (HoldsInk(want.character) ? ink + " on " : "nothing on ") << background;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "cells the browser paints unlike tmux";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WebPage, testing::ValuesIn(kScreens), xferview_data::NameOfRow<ScreenCase>);

}  // namespace
}  // namespace xferview_e2e
