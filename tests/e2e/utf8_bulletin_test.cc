// The UTF-8 bulletin of --utf8 as a terminal of today shows it: the ANSI
// news file converted by iconv is its bytes, and painted in a tmux that
// speaks UTF-8 it gives the same cells, for every style, the publications
// screen and a template. A board of the "@X" dialects gets the rendering in
// ANSI colour, as a board of dialect "A" would.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 40;

// The CP437 file as iconv, a converter of its own, gives it in UTF-8.
std::string Iconv(const BoardFolder& board, const std::string& name) {
  const CommandResult converted = RunCommand({"iconv", "-f", "CP437", "-t", "UTF-8", board.PathOf(name)});
  EXPECT_EQ(converted.status, 0) << "iconv " << name;
  return converted.output;
}

void ExpectSameCells(const Screen& got, const Screen& want, const std::string& what) {
  int wrong = 0;
  for (std::size_t row = 0; row < want.size(); ++row) {
    for (std::size_t column = 0; column < want[row].size(); ++column) {
      const Cell& a = got[row][column];
      const Cell& b = want[row][column];
      const bool same = a.character == b.character && a.foreground_colour == b.foreground_colour &&
                        a.background_colour == b.background_colour && a.bold == b.bold && a.blink == b.blink;
      if (!same && ++wrong <= 10) {
        ADD_FAILURE() << what << ": row " << row + 1 << ", column " << column + 1 << " differs";
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

struct BulletinCase {
  std::string name;
  std::string log_type;
  std::string style;
  std::string log;
  bool with_template = false;
};

std::vector<BulletinCase> Cases() {
  std::vector<BulletinCase> cases;
  for (int style = 1; style <= 8; ++style) {
    cases.push_back({"style " + std::to_string(style), "PC", std::to_string(style), xferview_data::kWorkedLogPC});
  }
  cases.push_back({"publications", "I", "1", xferview_data::kWorkedLogI});
  cases.push_back({"template", "PC", "1", xferview_data::kWorkedLogPC, true});
  return cases;
}

// Runs the case's board in `dialect` with --utf8 NEWS.UTF.
ProgramRun RunBoard(const BoardFolder& board, const BulletinCase& c, const std::string& dialect) {
  board.Write("BOARD.CFG", Configuration(c.log_type, c.style, dialect, "MAIL.LOG"));
  board.Write("MAIL.LOG", c.log);
  std::vector<std::string> arguments = {"/NI", "--utf8", "NEWS.UTF", "BOARD.CFG"};
  if (c.with_template) {
    arguments.insert(arguments.begin(), {"--template", XFERVIEW_SOURCE_DIR "/demo/templates/LIGHTHOUSE.ANS"});
  }
  return board.RunXferview(arguments);
}

TEST(Utf8Bulletin, IsTheAnsiNewsFileInUtf8AndPaintsItsCells) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const BulletinCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    BoardFolder board;
    const ProgramRun run = RunBoard(board, c, "A");
    ASSERT_EQ(run.exit_status, 0) << run.console;
    const std::string converted = Iconv(board, "NEWS.ANS");
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(board.Read("NEWS.UTF"), converted);
    ExpectSameCells(PaintInTerminal(board, board.Read("NEWS.UTF"), kColumns, kRows),
                    PaintInTerminal(board, converted, kColumns, kRows), c.name);
  }
}

TEST(Utf8Bulletin, BoardsOfTheAtCodesGetTheAnsiRendering) {
  for (const BulletinCase& c : Cases()) {
    for (const std::string dialect : {"G", "X"}) {
      SCOPED_TRACE(c.name + ", dialect " + dialect);
      BoardFolder board;
      BoardFolder in_ansi;
      const ProgramRun run = RunBoard(board, c, dialect);
      ASSERT_EQ(run.exit_status, 0) << run.console;
      ASSERT_EQ(RunBoard(in_ansi, c, "A").exit_status, 0);
      EXPECT_NE(board.Read("NEWS.ANS"), in_ansi.Read("NEWS.ANS")) << "the news file has @X codes";
      EXPECT_EQ(board.Read("NEWS.UTF"), Iconv(in_ansi, "NEWS.ANS"));
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
