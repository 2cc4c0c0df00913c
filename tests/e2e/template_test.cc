// The sysop's own screen, --template, in whole runs: the ANSI news file
// painted by tmux cell by cell as the template says, the ASCII news file
// and the @X dialects against those cells, and refused templates that
// leave the old news files as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "template_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 30;

// A SAUCE record with one line of comments, after the Ctrl-Z.
std::string SauceWithComment() {
  std::string record = "COMNT" + std::string("Drawn for the tests of xferview").append(33, ' ');
  record += "SAUCE00" + std::string(87, ' ');
  record += std::string("\x01\x01\x50\x00\x19\x00\x00\x00\x00\x00\x00\x00\x01\x00", 14);
  record += std::string(22, '\0');
  return "\x1a" + record;
}

// Fields in each alignment beside colour changes, cursor moves, a saved
// and restored cursor, a position, a drawing and "@@"; one LF line end.
const std::string kTemplate =
    "\x1b[0m\x1b[2J\x1b[1;33;44m[@BBS:^28@]\x1b[0m\r\n"
    "\x1b[6C\x1b[36m@NETWORK:>12@\x1b[s\x1b[3C|\x1b[u*\r\n"
    "\x1b[5;31m@IMPORTED:3@\x1b[0m/\x1b[32;1m@EXPORTED:>4@\n"
    "\x1b[0m\x1b[2C\xc9\xcd\xbb\r\n"
    "\x1b[5;10H\x1b[44m@STAMP@\x1b[0m @@ @VERSION@\r\n" +
    SauceWithComment();

// What the cells of the filled template are, typed from the template.
Cell Expected(int row, int column) {
  static const std::vector<std::u32string> kText = {
      U"[     Harbour Lights BBS     ]", U"          MetroNet*  |",           U"9  /  17",
      U"  \u2554\u2550\u2557",           U"         14:20 on 01-03-94 @ 3.5",
  };
  Cell cell;
  const auto r = static_cast<std::size_t>(row - 1);
  const auto c = static_cast<std::size_t>(column - 1);
  if (r < kText.size() && c < kText[r].size()) cell.character = kText[r][c];
  const auto colours = [&cell](int foreground, int background, bool bold, bool blink) {
    cell.foreground_colour = foreground;
    cell.background_colour = background;
    cell.bold = bold;
    cell.blink = blink;
  };
  if (row == 1 && column <= 30) colours(3, 4, true, false);
  if (row == 2 && ((column >= 7 && column <= 19) || column == 22)) colours(6, 0, false, false);
  if (row == 3 && column <= 3) colours(1, 0, false, true);
  if (row == 3 && column >= 5 && column <= 8) colours(2, 0, true, false);
  if (row == 5 && column >= 10 && column <= 26) colours(7, 4, false, false);
  return cell;
}

// A board whose template is kTemplate, run in `dialect`.
ProgramRun RunWithTemplate(BoardFolder& board, const std::string& dialect, const std::string& art = kTemplate) {
  board.Write("BOARD.CFG", Configuration("PC", "1", dialect, "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.Write("MAIL.ANS", art);
  return board.RunXferview({"/NI", "--template", "MAIL.ANS", "BOARD.CFG"});
}

TEST(Template, TheAnsiNewsFilePaintsTheCellsOfTheTemplate) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  const ProgramRun run = RunWithTemplate(board, "A");
  ASSERT_EQ(run.exit_status, 0) << run.console;
  const Screen screen = ShowInTerminal(board, board.Read("NEWS.ANS"), kColumns, kRows);
  ExpectCells(screen, Expected, "dialect A");

  // The ASCII news file is those cells' characters, trailing blanks cut.
  std::string characters;
  for (int row = 1; row <= 5; ++row) {
    std::u32string line;
    for (const Cell& cell : screen[static_cast<std::size_t>(row - 1)]) line += cell.character;
    characters += Utf8Of(line.substr(0, line.find_last_not_of(U' ') + 1)) + "\r\n";
  }
  EXPECT_EQ(Cp437FileToUtf8(board.Read("NEWS.ASC")), characters);
}

TEST(Template, TheAtCodeDialectsPaintTheSameCells) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string dialect : {"G", "B"}) {
    BoardFolder board;
    const ProgramRun run = RunWithTemplate(board, dialect);
    ASSERT_EQ(run.exit_status, 0) << run.console;
    const std::string at_codes = board.Read("NEWS.ANS");
    EXPECT_EQ(at_codes.starts_with("@NOMORE@X"), dialect == "G") << at_codes;
    EXPECT_EQ(at_codes.find('\x1b'), std::string::npos) << at_codes;
    const Screen screen = ShowInTerminal(board, AtCodesAsAnsi(at_codes), kColumns, kRows);
    ExpectCells(screen, Expected, "dialect " + dialect);
  }
}

struct RefusedCase {
  const char* name;
  std::string art;
  std::string told;  // on the console and in the error log
};

TEST(Template, RefusedTemplatesAreToldWithTheirRowAndColumnAndChangeNothing) {
  const RefusedCase cases[] = {
      {"unknown field", "\x1b[0m\r\n\r\n   \x1b[31m@BBS@ @NETWROK:24@\r\n",
       "\n  XFERVIEW cannot use the template MAIL.ANS:\n  unknown field @NETWROK:24@ at row 3, column 10."},
      {"not closed", "\x1b[3;40H@STAMP:17\r\n@\r\n",
       "\n  XFERVIEW cannot use the template MAIL.ANS:\n  field @STAMP:17 is not closed on its line, at row 3, "
       "column 40."},
      {"too wide", "\r\n" + std::string(79, '=') + "@@@BBS@",
       "\n  XFERVIEW cannot use the template MAIL.ANS:\n  row 2 is wider than 80 columns."},
  };
  for (const RefusedCase& c : cases) {
    BoardFolder board;
    board.Write("NEWS.ASC", "yesterday's bulletin\r\n");
    board.Write("NEWS.ANS", "\x1b[1myesterday's bulletin\r\n");
    const ProgramRun run = RunWithTemplate(board, "A", c.art);
    EXPECT_EQ(run.exit_status, 1) << c.name;
    EXPECT_NE(run.console.find(c.told + "\n\n"), std::string::npos) << c.name << ":\n" << run.console;
    // Refused before the log was read.
    EXPECT_EQ(run.console.find("MAIL.LOG"), std::string::npos) << c.name;
    EXPECT_EQ(board.Read("NEWS.ASC"), "yesterday's bulletin\r\n") << c.name;
    EXPECT_EQ(board.Read("NEWS.ANS"), "\x1b[1myesterday's bulletin\r\n") << c.name;
    EXPECT_NE(board.Read("XFERVIEW.ERR").find(DosLineEnds(c.told)), std::string::npos) << c.name;
  }
}

TEST(Template, ATemplateThatCannotBeReadIsAFileErrorWithItsName) {
  BoardFolder board;
  board.Write("NEWS.ASC", "yesterday's bulletin\r\n");
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.MakeFolder("ART");
  for (const std::string option : {"--template=ART/MISSING.ANS", "--template=ART"}) {
    const ProgramRun run = board.RunXferview({"/NI", option, "BOARD.CFG"});
    EXPECT_EQ(run.exit_status, 1) << option;
    const std::string name = option.substr(std::string("--template=").size());
    EXPECT_NE(run.console.find("\n *************** Unable to read template file: " + name + "! *************\n"),
              std::string::npos)
        << run.console;
    EXPECT_EQ(board.Read("NEWS.ASC"), "yesterday's bulletin\r\n");
    EXPECT_FALSE(board.Exists("NEWS.ANS"));
  }
  // Without its value, --template is a mistake of the command line.
  EXPECT_EQ(board.RunXferview({"/NI", "BOARD.CFG", "--template"}).exit_status, 1);
}

// The examples in demo/templates/ on a mail board and on a board of
// publications: every field filled, none left in the news files.
TEST(Template, TheExampleTemplatesFillOnEveryKindOfBoard) {
  const std::string folder = XFERVIEW_SOURCE_DIR "/demo/templates/";
  const char* fields[] = {"@BBS",  "@NETWORK",  "@IMPORTED", "@EXPORTED", "@STAMP",        "@TIME",
                          "@DATE", "@LONGDATE", "@WEEKDAY",  "@VERSION",  "@PUBLICATIONS", "@PUBCOUNT"};
  std::ifstream file(folder + "LIGHTHOUSE.ANS", std::ios::binary);
  const std::string lighthouse{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(lighthouse.empty());
  for (const char* field : fields) EXPECT_NE(lighthouse.find(field), std::string::npos) << field;
  for (const char* name : {"LIGHTHOUSE.ANS", "TIDES.ANS", "LEDGER.ANS"}) {
    for (const char* dialect : {"A", "G"}) {
      BoardFolder board;
      board.Write("BOARD.CFG", Configuration("I", "1", dialect, "MAIL.LOG"));
      board.Write("MAIL.LOG", "01/03/94 imported\r\n Weekly Market Letter\r\n01/03/94 imported\r\n Tide Tables\r\n");
      const ProgramRun run = board.RunXferview({"/NI", "--template", folder + name, "BOARD.CFG"});
      ASSERT_EQ(run.exit_status, 0) << name << run.console;
      const std::string ascii = board.Read("NEWS.ASC");
      for (const char* field : fields) EXPECT_EQ(ascii.find(field), std::string::npos) << name << " " << field;
      if (std::string(name) == "LIGHTHOUSE.ANS") {
        EXPECT_NE(ascii.find("Weekly Market Letter"), std::string::npos) << ascii;
        EXPECT_NE(ascii.find("Tide Tables"), std::string::npos) << ascii;
      }
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
