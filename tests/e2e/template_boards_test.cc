// The example templates of demo/templates/ filled on each sample board of
// demo/, made by scripts/make-board.sh: the ANSI news file painted by tmux
// cell by cell as the template itself paints with the board's values typed
// into its fields, the ASCII news file those cells' characters, an @X
// dialect the same cells, and the web page the same cells in the same
// colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "page_support.h"
#include "template_support.h"
#include "terminal_support.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 30;
// The day of the boards; the runs' clock is 14:30 of it, a Monday.
constexpr char kDay[] = "1994-01-03";

// What the sample log of each type tells of January 3, 1994, counted by
// hand from demo/TYPE/MAIL.TEMPLATE, and the names of its BOARD.CFG.
struct SampleBoard {
  const char* type;
  const char* bbs;
  const char* network;
  const char* imported;
  const char* exported;
  const char* stamp;
  const char* date;  // as the screens show it
  std::vector<std::string> publications;
};

const SampleBoard kSampleBoards[] = {
    // An export run of 12, then an import run of 31, whose time is the stamp.
    {"PC", "Harbour Lights BBS", "MetroNet", "31", "12", "06:18 on 01-03-94", "01-03-94", {}},
    // The stamp keeps the log's year-first date, from the import run at 06:20:44.
    {"T", "Lakeside Exchange", "RuralNet", "30", "12", "06:20 on 94-01-03", "01-03-94", {}},
    // From the first line of today on, 25 out and 40 in; the stamp is of that first line.
    {"R", "Night Owl BBS", "StarLink", "40", "25", "06:05 on 01/03/94", "01-03-94", {}},
    // One session: 17 exported, none imported; its date line at 06:05.
    {"P", "Iron Horse BBS", "TrailNet", "0", "17", "06:05 on 01-03-94", "01-03-94", {}},
    // The hub NORTH only: 25 out, 12 in at 06:06; the 3 for SOUTH at 07:00 are not its own.
    {"G", "Granite Peak BBS", "NorthStar Net", "12", "25", "06:06 on 01/03/94", "01-03-94", {}},
    // Three publications of today; the Monthly Review is of 1993.
    {"I",
     "City Desk BBS",
     "NewsWire",
     "0",
     "0",
     "01/03/94",
     "01/03/94",
     {"Weekly Market Letter", "City Council Minutes", "Harbour Tide Tables"}},
    // Two sign-offs with error level 0, at 04:15 and 06:30: NetMail 2 + 1 and
    // EchoMail 12 + 5 in, NetMail 0 + 1 and EchoMail 3 + 0 out; the run at
    // 05:00 failed.
    {"S", "Harbour Lights BBS", "TestNet", "20", "4", "06:30 on 01-03-94", "01-03-94", {}},
    // A toss of netMail 2 and echoMail 12, then a scan that exported 3.
    {"H", "Harbour Lights BBS", "TestNet", "14", "3", "04:15 on 01-03-94", "01-03-94", {}},
    // A toss of 14 with none written, then an export run of 3.
    {"C", "Harbour Lights BBS", "TestNet", "14", "3", "04:15 on 01-03-94", "01-03-94", {}},
};

std::string ValueOf(const SampleBoard& board, const std::string& name) {
  if (name == "BBS") return board.bbs;
  if (name == "NETWORK") return board.network;
  if (name == "IMPORTED") return board.imported;
  if (name == "EXPORTED") return board.exported;
  if (name == "STAMP") return board.stamp;
  if (name == "TIME") return "2:30pm";
  if (name == "DATE") return board.date;
  if (name == "LONGDATE") return "Monday, January 3, 1994";
  if (name == "WEEKDAY") return "Monday";
  if (name == "VERSION") return "3.5";
  if (name == "PUBLICATIONS") return board.publications.empty() ? "" : board.publications.front();
  if (name == "PUBCOUNT") return std::to_string(board.publications.size());
  ADD_FAILURE() << "no field " << name;
  return "";
}

// `value` cut or padded to the width of `width` ("", "W", ">W" or "^W").
std::string Aligned(const std::string& value, const std::string& width) {
  if (width.empty()) return value;
  const bool right = width[0] == '>';
  const bool centre = width[0] == '^';
  const auto columns = static_cast<std::size_t>(std::stoi(width.substr(right || centre ? 1 : 0)));
  if (value.size() >= columns) return value.substr(0, columns);
  const std::size_t blanks = columns - value.size();
  const std::size_t before = right ? blanks : centre ? blanks / 2 : 0;
  return std::string(before, ' ') + value + std::string(blanks - before, ' ');
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The screen of an ANSI file: without the Ctrl-Z and the SAUCE record (with
// any comments) after it.
std::string ScreenOf(const std::string& art) {
  constexpr std::size_t kSauceSize = 128;
  if (art.size() < kSauceSize || art.compare(art.size() - kSauceSize, 7, "SAUCE00") != 0) return art;
  const std::size_t end = art.rfind('\x1a', art.size() - kSauceSize);
  return art.substr(0, end == std::string::npos ? art.size() - kSauceSize : end);
}

// The template with the board's values typed in place of its fields, as
// its sysop would draw the day's screen by hand; the width of the field of
// the list of publications, if it has one, in `list_width`.
std::string TypedIn(const std::string& screen, const SampleBoard& board, std::optional<std::string>& list_width) {
  std::string typed;
  for (std::size_t at = 0; at < screen.size(); ++at) {
    if (screen[at] != '@') {
      typed += screen[at];
      continue;
    }
    const std::size_t close = screen.find('@', at + 1);
    if (close == std::string::npos) {
      ADD_FAILURE() << "a field not closed at byte " << at;
      break;
    }
    const std::string field = screen.substr(at + 1, close - at - 1);
    at = close;
    if (field.empty()) {
      typed += '@';
      continue;
    }
    const std::size_t mark = field.find(':');
    const std::string name = field.substr(0, mark);
    const std::string width = mark == std::string::npos ? "" : field.substr(mark + 1);
    if (name == "PUBLICATIONS") list_width = width;
    typed += Aligned(ValueOf(board, name), width);
  }
  return typed;
}

// Where `text` begins on the screen: {row, column}, from 0; {-1, -1} when
// it stands nowhere.
std::pair<int, int> Find(const Screen& screen, const std::string& text) {
  for (std::size_t row = 0; row < screen.size(); ++row) {
    std::u32string line;
    for (const Cell& cell : screen[row]) line += cell.character;
    const std::size_t column = line.find(Utf32Of(text));
    if (column != std::u32string::npos) return {static_cast<int>(row), static_cast<int>(column)};
  }
  return {-1, -1};
}

// The cells that the template, filled for `board`, shows: tmux paints the
// template with the values typed in; the publications after the first go
// below it, from its column down, in its colours, over the art.
Screen ExpectedScreen(const std::string& art, const SampleBoard& board) {
  BoardFolder scratch;
  std::optional<std::string> list_width;
  Screen screen = ShowInTerminal(scratch, TypedIn(ScreenOf(art), board, list_width), kColumns, kRows);
  if (board.publications.size() < 2 || !list_width) return screen;
  const std::string first = Aligned(board.publications.front(), *list_width);
  const auto [row, found] = Find(screen, board.publications.front());
  EXPECT_GE(row, 0) << "the first publication is not shown";
  if (row < 0) return screen;
  const int column = found - static_cast<int>(first.find_first_not_of(' '));
  const Cell colours = screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  for (std::size_t i = 1; i < board.publications.size(); ++i) {
    const std::string text = Aligned(board.publications[i], *list_width);
    std::vector<Cell>& cells = screen[static_cast<std::size_t>(row) + i];
    for (std::size_t k = 0; k < text.size() && static_cast<std::size_t>(column) + k < cells.size(); ++k) {
      Cell& cell = cells[static_cast<std::size_t>(column) + k];
      cell = colours;
      cell.character = static_cast<unsigned char>(text[k]);
    }
  }
  return screen;
}

bool IsPlainBlank(const Cell& cell) {
  const Cell plain;
  return cell.character == U' ' && cell.foreground_colour == plain.foreground_colour &&
         cell.background_colour == plain.background_colour && !cell.bold && !cell.blink;
}

// The characters of the screen, UTF-8, row by row with trailing blanks cut
// and CR LF, to the last row that shows anything but plain blanks.
std::string CharactersOf(const Screen& screen) {
  std::size_t rows = screen.size();
  while (rows > 0 && std::all_of(screen[rows - 1].begin(), screen[rows - 1].end(), IsPlainBlank)) --rows;
  std::string characters;
  for (std::size_t row = 0; row < rows; ++row) {
    std::u32string line;
    for (const Cell& cell : screen[row]) line += cell.character;
    characters += Utf8Of(line.substr(0, line.find_last_not_of(U' ') + 1)) + "\r\n";
  }
  return characters;
}

// The page's cells as the terminal's: the bright eight as bold.
Screen PageScreen(const std::string& page) {
  Screen screen(kRows, std::vector<Cell>(kColumns));
  const PageRows rows = CellsOfPage(page);
  for (std::size_t row = 0; row < rows.size() && row < screen.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size() && column < screen[row].size(); ++column) {
      const PageCell& shown = rows[row][column];
      Cell& cell = screen[row][column];
      cell.character = shown.character;
      cell.foreground_colour = shown.foreground % 8;
      cell.bold = shown.foreground >= 8;
      cell.background_colour = shown.background;
      cell.blink = shown.blink;
    }
  }
  return screen;
}

// Value line `line` of the configuration (comment lines not counted)
// becomes `value`.
void SetValueLine(const BoardFolder& board, int line, const std::string& value) {
  const std::string configuration = board.Read("BOARD.CFG");
  std::string changed;
  int values = 0;
  for (std::size_t at = 0; at < configuration.size();) {
    const std::size_t end = std::min(configuration.find('\n', at), configuration.size() - 1) + 1;
    const std::string text = configuration.substr(at, end - at);
    changed += !text.starts_with(";") && ++values == line ? value + "\r\n" : text;
    at = end;
  }
  board.Write("BOARD.CFG", changed);
}

void PrintTo(const SampleBoard& board, std::ostream* out) { *out << "the sample board of type " << board.type; }

class SampleBoardTemplates : public testing::TestWithParam<SampleBoard> {};

TEST_P(SampleBoardTemplates, TheExampleTemplatesFillWithTheBoardsValues) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  const SampleBoard& sample = GetParam();
  for (const std::string name : {"LIGHTHOUSE.ANS", "TIDES.ANS", "LEDGER.ANS"}) {
    const std::string art_path = XFERVIEW_SOURCE_DIR "/demo/templates/" + name;
    const std::string art = ReadFile(art_path);
    ASSERT_FALSE(art.empty()) << art_path;
    const Screen expected = ExpectedScreen(art, sample);
    const auto expected_cell = [&expected](int row, int column) {
      return expected[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    };
    // Dialect A with the web page; dialect G, @X codes headed by "@NOMORE",
    // without it.
    for (const std::string dialect : {"A", "G"}) {
      const std::string label = name + " on the board of type " + sample.type + " in dialect " + dialect;
      BoardFolder board;
      const CommandResult made =
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the path is joined to XFERVIEW_SOURCE_DIR
          RunCommand({"bash", XFERVIEW_SOURCE_DIR "/scripts/make-board.sh", sample.type, board.path(), kDay});
      ASSERT_EQ(made.status, 0) << label << ": make-board.sh";
      SetValueLine(board, 5, dialect);
      std::vector<std::string> arguments = {"/NI", "--template", art_path, "BOARD.CFG"};
      const bool page = dialect == "A";
      if (page) arguments.insert(arguments.end(), {"--html", "page.html"});
      const ProgramRun run = board.RunXferview(arguments);
      ASSERT_EQ(run.exit_status, 0) << label << "\n" << run.console;

      const std::string news = board.Read("NEWS.ANS");
      if (dialect != "A") {
        EXPECT_TRUE(news.starts_with("@NOMORE")) << label;
        EXPECT_EQ(news.find('\x1b'), std::string::npos) << label;
      }
      const Screen painted = ShowInTerminal(board, dialect == "A" ? news : AtCodesAsAnsi(news), kColumns, kRows);
      ExpectCells(painted, expected_cell, label + ", the ANSI news file");
      EXPECT_EQ(Cp437FileToUtf8(board.Read("NEWS.ASC")), CharactersOf(expected)) << label << ", the ASCII news file";
      EXPECT_EQ(board.Exists("page.html"), page) << label;
      if (page) ExpectCells(PageScreen(board.Read("page.html")), expected_cell, label + ", the web page");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachSampleBoard, SampleBoardTemplates, testing::ValuesIn(kSampleBoards),
                         [](const testing::TestParamInfo<SampleBoard>& board) {
                           return std::string(board.param.type);
                         });

}  // namespace
}  // namespace xferview_e2e
