// Whole runs that write the news screens: the news files of styles 1 to 4 in
// each dialect, byte for byte, and display mode on the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "late_screens_support.h"
#include "screens/screen_pieces.h"
#include "worked_logs.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview_e2e {
namespace {

// Both file names are part of the text, so a test that compares the console with it must call its
// files BOARD.CFG and MAIL.LOG.
const char kCollecting[] =
    "\n===>  Collecting configuration information from BOARD.CFG\n"
    "===> Collecting information from MAIL.LOG\n";
const char kPrompt[] = "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n";

// Pieces of the expected screens, in UTF-8 as the console shows them.
std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
// The character is a string because a box character takes several bytes in UTF-8; count is the
// number of characters, not of bytes.
std::string Rep(const std::string& character, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += character;
  return out;
}
// The padding of a "%<width>s" field; a longer text is never cut.
std::string PadTo(const std::string& text, int width) {
  // The lower limit of 0 matters: a negative count would turn into a huge size in Sp. It is
  // reached by the stamp, whose 17 characters overrun the field of 16 and get no padding. Size
  // counts bytes, so a field may hold only plain ASCII text if its width is to be right in
  // columns.
  return Sp(std::max(0, width - static_cast<int>(text.size())));
}
std::string Left(const std::string& text, int width) { return text + PadTo(text, width); }   // "%-<width>s"
std::string Right(const std::string& text, int width) { return PadTo(text, width) + text; }  // "%<width>s"
// "ESC" in a piece is the escape character.
std::string E(std::string piece) {
  // The search is for "ESC[" and only the three letters are exchanged, so the bracket stays and
  // the word ESC without a bracket is left alone. The next search starts one byte on, just behind
  // the new escape character.
  for (std::size_t at = piece.find("ESC["); at != std::string::npos; at = piece.find("ESC[", at + 1)) {
    piece.replace(at, 3, "\x1b");
  }
  return piece;
}
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements) {
  // The pairs work one after another on the same text, so a later pair also sees what an earlier
  // one has put in. The callers give whole sequences up to the "m", so ESC[33;44m is not found
  // inside ESC[33;44;1m. An empty search text would never come to an end.
  for (const auto& [from, to] : replacements) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

// The news file bytes of a screen: CP437, one byte per character, with CR LF
// line ends.
std::string NewsFile(const std::string& utf8) { return Dos({xferview::screen_test::P(utf8)}); }

// The texts of the run: configuration lines 6 and 7 and the worked log.
const std::string kBbs = "Harbour Lights BBS";
// The headings below spell the network name out instead of using this constant, so another name
// has to be changed there as well.
const std::string kNet = "MetroNet";
const std::string kStamp = "14:20 on 01-03-94";

// The slots that the Crossbar and the Arrow Link centre at 40, as their
// "%-40s" fields print them.
const std::string kHeading40 = Left(Sp(8) + "Last Successful MetroNet", 40);
// Centring puts half of the free columns in front, rounded down: 24 characters leave 16, so 8 go
// in front, while the 25 of the export line leave 15, so 7 go in front and 8 behind.
const std::string kImported40 = Left(Sp(8) + "9 messages were imported", 40);
const std::string kExported40 = Left(Sp(7) + "17 messages were exported", 40);

// Both renderings of one screen; colour is the ANSI rendering and the
// @-code rendering, by dialect.
struct Screen {
  std::string ascii;
  std::string ansi;
  std::string at_codes_g;     // dialect "G", "@NOMORE" included
  std::string at_codes_other;  // any other letter
};

// Only the ASCII and ANSI renderings are typed out; the @-codes are made from the ANSI one, so a
// correction there reaches three of the four strings.
Screen Banner() {
  // The heading has 40 characters and is centred in 56 as 8 + 40 + 8, the counts have 54 and stand
  // as 1 + 54 + 1.
  const std::string heading = Left(Sp(8) + "Last Successful MetroNet Transfer was at", 56);
  const std::string counts = Left(Sp(1) + "9 messages were imported and 17 messages were exported", 56);
  Screen s;
  s.ascii = Rep("═", 77) + "\n" +
            Sp(9) + heading + Sp(8) + "\n" +
            Sp(29) + Right(kStamp, 16) + "\n" +
            Sp(9) + counts + Sp(8) + "\n" +
            Rep("═", 63) + " Xferview v3.5\n";
  // The blanks behind the texts fill the rows to 78 columns, 9 + 56 + 13 and 29 + 17 + 32, so that
  // the blue background reaches as far as the bars do. The ASCII rows have no background to fill
  // and end sooner.
  s.ansi = E("ESC[37;40;0m") +
           E("ESC[33;44;1m") + Rep("═", 78) + E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Sp(9) + heading + Sp(13) + E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Sp(29) + Right(kStamp, 16) + Sp(32) + E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Sp(9) + counts + Sp(13) + E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Rep("═", 64) + E(" Xferview v3.5ESC[37;40;0m\n");
  s.at_codes_other = Replaced(s.ansi, {{E("ESC[33;44;1m"), "@X1E"}, {E("ESC[37;40;0m"), "@X07"}});
  s.at_codes_g = "@NOMORE" + s.at_codes_other;
  return s;
}

Screen Crossbar() {
  Screen s;
  // The box is 44 columns inside. The stamp row adds up only because the stamp is one longer than
  // its field: 14 + 17 + 13 = 44.
  s.ascii = Sp(15) + "╔" + Rep("═", 44) + "╗\n" +
            Sp(15) + "║  " + kHeading40 + "  ║\n" +
            " " + Rep("═", 14) + "╣" + Sp(15) + "Transfer was at" + Sp(14) + "╠" + Rep("═", 16) + "\n" +
            Sp(15) + "║" + Sp(14) + Right(kStamp, 16) + Sp(13) + "║\n" +
            " " + Rep("═", 14) + "╣  " + kImported40 + "  ╠" + Rep("═", 16) + "\n" +
            Sp(15) + "║  " + kExported40 + "  ║\n" +
            Sp(15) + "╚" + Rep("═", 31) + "Xferview v3.5╝\n";
  // The colour rendering is not the ASCII one with colours added: the left bar has 15 characters
  // instead of a blank and 14, the middle texts start one column further left, and the bottom
  // border is 30 + 14 instead of 31 + 13.
  s.ansi = E("ESC[37;40;0m") +
           Sp(15) + E("ESC[33;44;1m╔") + Rep("═", 44) + E("╗ESC[37;40;0m\n") +
           Sp(15) + E("ESC[33;44;1m║  ") + kHeading40 + E("  ║ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Rep("═", 15) + "╣" + Sp(14) + "Transfer was at" + Sp(15) + "╠" + Rep("═", 16) +
               E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Sp(15) + "║" + Sp(13) + E("ESC[37;41m") + Right(kStamp, 16) + E("ESC[33;44m") +
               Sp(14) + "║" + Sp(16) + E("ESC[37;40;0m\n") +
           E("ESC[33;44;1m") + Rep("═", 15) + "╣  " + kImported40 + "  ╠" + Rep("═", 16) + E("ESC[37;40;0m\n") +
           Sp(15) + E("ESC[33;44;1m║  ") + kExported40 + E("  ║ESC[37;40;0m\n") +
           Sp(15) + E("ESC[33;44;1m╚") + Rep("═", 30) + E(" Xferview v3.5╝ESC[37;40;0m\n");
  // Two sequences become @X1E. ESC[33;44m leaves out the bold because it is still on from the
  // start of the row, while an @-code always names the full colour.
  s.at_codes_other = Replaced(s.ansi, {{E("ESC[33;44;1m"), "@X1E"},
                                       {E("ESC[37;40;0m"), "@X07"},
                                       {E("ESC[37;41m"), "@X4F"},
                                       {E("ESC[33;44m"), "@X1E"}});
  s.at_codes_g = "@NOMORE" + s.at_codes_other;
  return s;
}

Screen ArrowLink() {
  // Of the five arrow heads in a line the first, third and fifth come from the argument and the
  // two between are plain. The colour rendering passes a blinking head, so the same drawing serves
  // both. The sequences add no columns, and both lines stay 69 wide.
  const auto upper = [](const std::string& odd_head) {
    return "  ┌" + Rep("─", 6) + "┐" + Rep("─", 5) + odd_head + Rep("─", 9) + ">" + Rep("─", 8) + odd_head +
           Rep("─", 10) + ">" + Rep("─", 10) + odd_head + Rep("─", 4) + "┌" + Rep("─", 6) + "┐\n";
  };
  const auto lower = [](const std::string& odd_head) {
    return "  └──┬┬──┘──" + odd_head + Rep("─", 7) + "<" + Rep("─", 8) + odd_head + Rep("─", 10) + "<" +
           Rep("─", 11) + odd_head + Rep("─", 8) + "└──┬┬──┘\n";
  };
  // Between the posts there are 57 columns. The heading's margins are arguments because they are 9
  // and 8 in ASCII but 8 and 9 in colour; the other rows are the same in both. The last line end
  // leaves an empty line above the version.
  const auto posts = [&](int heading_before, int heading_after) {
    return Sp(5) + "││" + Sp(57) + "││\n" +
           Sp(5) + "││" + Sp(heading_before) + kHeading40 + Sp(heading_after) + "││\n" +
           Sp(5) + "││" + Sp(21) + "Transfer was at" + Sp(21) + "││\n" +
           Sp(5) + "││" + Sp(20) + Right(kStamp, 16) + Sp(20) + "││\n" +
           Sp(5) + "││" + Sp(9) + kImported40 + Sp(8) + "││\n" +
           Sp(5) + "││" + Sp(9) + kExported40 + Sp(8) + "││\n" +
           Sp(5) + "└┘" + Sp(57) + "└┘\n\n";
  };
  Screen s;
  s.ascii = "  " + Left(kNet, 24) + Sp(21) + Right(kBbs, 24) + "\n" +
            upper(">") +
            lower("<") +
            posts(9, 8) +
            Sp(60) + "Xferview v3.5\n";
  // The 0 in the sequence behind a blinking head clears the colours as well, so ESC[37;40;1m has
  // to follow before the line goes on.
  s.ansi = E("ESC[37;40;1m  ") + Left(kNet, 24) + Sp(20) + E("ESC[34m") + Right(kBbs, 24) + E("ESC[37m\n") +
           upper(E("ESC[31;40;5m>ESC[0mESC[37;40;1m")) +
           lower(E("ESC[31;40;5m<ESC[0mESC[37;40;1m")) +
           posts(8, 9) +
           Sp(60) + E("Xferview v3.5ESC[37;40;0m\n");
  // The reset behind a blinking head stays an ANSI sequence.
  s.at_codes_other = Replaced(s.ansi, {{E("ESC[37;40;1m"), "@X0F"},
                                       {E("ESC[31;40;5m"), "@X84"},
                                       {E("ESC[37;40;0m"), "@X07"},
                                       {E("ESC[34m"), ""},
                                       {E("ESC[37m"), ""}});
  s.at_codes_g = "@NOMORE" + s.at_codes_other;
  return s;
}

Screen Memo() {
  // At 33 characters the subject leaves 16 blanks in its field of 49.
  const std::string subject = "Last Successful MetroNet Transfer";
  // The sheet of the colour renderings: 57 columns inside its margins.
  const auto sheet = [&subject](const std::string& on, const std::string& off) {
    // The inside must come to 57 columns, for instance 7 + 17 + 33 for the row with the stamp. The
    // counts end in the same column, so 9 has five blanks in front and 17 has four, and the words
    // behind them line up.
    const auto line = [&](const std::string& inside) { return Sp(4) + on + "│o│" + inside + "│o│" + off + "\n"; };
    return Sp(4) + on + "┌─┬" + Rep("─", 57) + "┬─┐" + off + "\n" +
           line(Sp(21) + "MEMO" + Sp(32)) +
           line(Sp(57)) +
           line(" FROM: " + Left(kNet, 24) + Sp(26)) +
           line(" TO:" + Sp(3) + Left(kBbs, 24) + Sp(26)) +
           line(" WHEN: " + Right(kStamp, 16) + Sp(33)) +
           line(Sp(57)) +
           line(" RE: " + Left(subject, 49) + Sp(3)) +
           line(Sp(5) + "     9 messages were imported." + Sp(22)) +
           line(Sp(5) + "    17 messages were exported." + Sp(22)) +
           line(Sp(57));
  };
  const std::string at_base =
      "@X0F┌───┴─┴" + Rep("─", 57) + "┴─┴" + Rep("─", 4) + "┐\n" +
      "│" + Sp(48) + "@X1E┌" + Rep("─", 17) + "┐@X0F" + Sp(3) + "│\n" +
      "│  @X09XFERVIEW v3.5@X0F" + Sp(33) + "@X1E│" + Sp(3) + "@X9A█@X1E" + Sp(8) + "@X1C▒@X1E" + Sp(4) + "│@X0F" +
          Sp(3) + "│\n" +
      "│" + Sp(48) + "@X1E│ online" + Sp(3) + "draft  │@X0F" + Sp(3) + "│\n" +
      "│" + Sp(48) + "@X1E└" + Rep("─", 17) + "┘@X0F" + Sp(3) + "│@X07\n";
  Screen s;
  // The ASCII sheet is typed out because it is 58 columns inside, one more than the colour sheet.
  // The base below is 72 wide in both, since its right end has three lines here and four there.
  s.ascii = Sp(4) + "┌─┬" + Rep("─", 58) + "┬─┐\n" +
            Sp(4) + "│o│" + Sp(26) + "MEMO" + Sp(28) + "│o│\n" +
            Sp(4) + "│o│" + Sp(58) + "│o│\n" +
            Sp(4) + "│o│ FROM: " + Left(kNet, 24) + Sp(27) + "│o│\n" +
            Sp(4) + "│o│ TO:" + Sp(3) + Left(kBbs, 24) + Sp(27) + "│o│\n" +
            Sp(4) + "│o│ WHEN: " + Right(kStamp, 16) + Sp(34) + "│o│\n" +
            Sp(4) + "│o│" + Sp(58) + "│o│\n" +
            Sp(4) + "│o│ RE: " + Left(subject, 49) + Sp(4) + "│o│\n" +
            Sp(4) + "│o│" + Sp(5) + "     9 messages were imported." + Sp(23) + "│o│\n" +
            Sp(4) + "│o│" + Sp(5) + "    17 messages were exported." + Sp(23) + "│o│\n" +
            Sp(4) + "│o│" + Sp(58) + "│o│\n" +
            "┌───┴─┴" + Rep("─", 58) + "┴─┴───┐\n" +
            "│" + Sp(48) + "┌" + Rep("─", 17) + "┐" + Sp(3) + "│\n" +
            "│  XFERVIEW v3.5" + Sp(33) + "│" + Sp(3) + "█" + Sp(8) + "▒" + Sp(4) + "│" + Sp(3) + "│\n" +
            "│" + Sp(48) + "│ online" + Sp(3) + "draft  │" + Sp(3) + "│\n" +
            "│" + Sp(48) + "└" + Rep("─", 17) + "┘" + Sp(3) + "│\n";
  // The blinking block needs a reset on both sides: the first keeps the row's colours out of it,
  // the second ends the blinking, after which ESC[33;44;1m sets the screen's colours again.
  s.ansi = E("ESC[37;40;0m\n") +
           sheet(E("ESC[30;47;1m"), E("ESC[37;40;0m")) +
           E("ESC[37;40;1m┌───┴─┴") + Rep("─", 57) + "┴─┴" + Rep("─", 4) + "┐\n" +
           "│" + Sp(48) + E("ESC[33;44m┌") + Rep("─", 17) + E("┐ESC[37;40m") + Sp(3) + "│\n" +
           E("│  ESC[34mXFERVIEW v3.5ESC[37m") + Sp(33) + E("ESC[33;44m│") + Sp(3) +
               E("ESC[0mESC[32;5m█ESC[0mESC[33;44;1m") + Sp(8) + E("ESC[31m▒ESC[33m") + Sp(4) + E("│ESC[37;40m") +
               Sp(3) + "│\n" +
           "│" + Sp(48) + E("ESC[33;44m│ online") + Sp(3) + E("draft  │ESC[37;40m") + Sp(3) + "│\n" +
           "│" + Sp(48) + E("ESC[33;44m└") + Rep("─", 17) + E("┘ESC[37;40m") + Sp(3) + E("│ESC[0m\n");
  // Here the @-codes are not made from the ANSI text, because the sheets differ in length. Dialect
  // "G" adds two rows for the caller, other letters add one blank row and ANSI adds none. The
  // blanks are counted with "@UNAME" and "@MREAD" as written, 30 + 27 and 29 + 28.
  s.at_codes_g = "@NOMORE@X07\n" + sheet("@X78", "@X07") +
                 Sp(4) + "@X78│o│ It has been noted that @UNAME" + Sp(27) + "│o│@X07\n" +
                 Sp(4) + "@X78│o│ has only read @MREADmessages" + Sp(28) + "│o│@X07\n" +
                 at_base;
  s.at_codes_other = "@X07\n" + sheet("@X78", "@X07") +
                     Sp(4) + "@X78│o│" + Sp(57) + "│o│@X07\n" +
                     at_base;
  return s;
}

Screen ScreenOfStyle(int style) {
  switch (style) {
    case 1: return Banner();
    case 2: return Crossbar();
    case 3: return ArrowLink();
    // The tests ask only for styles 1 to 4, so this stands for 4.
    default: return Memo();
  }
}

std::string ColourOf(const Screen& screen, const std::string& dialect) {
  if (dialect == "A") return screen.ansi;
  return dialect == "G" ? screen.at_codes_g : screen.at_codes_other;
}

// A board on Monday, January 3, 1994, with the worked log.
struct Board {
  explicit Board(const std::string& screen, const std::string& dialect = "A") {
    // Both files exist before a test starts the program; a test that needs another configuration
    // uses a BoardFolder directly.
    folder.Write("BOARD.CFG", Configuration("PC", screen, dialect, "MAIL.LOG"));
    folder.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  }
  BoardFolder folder;
};

TEST(NewsScreens, StylesOneToFourInEachDialectAreTheTablesBytes) {
  for (const int style : {1, 2, 3, 4}) {
    const Screen expected = ScreenOfStyle(style);
    for (const std::string dialect : {"A", "G", "P"}) {
      // A new board for each pairing keeps the files of one run from passing for those of the
      // next.
      Board board(std::to_string(style), dialect);
      const ProgramRun run = board.folder.RunXferview({"/NI", "BOARD.CFG"});
      EXPECT_EQ(run.exit_status, 0) << "style " << style << ", dialect " << dialect;
      // With "/NI" the console holds the messages alone and nothing of the screen itself; the
      // comparison is of the full text, so an extra prompt would fail.
      EXPECT_EQ(run.console, std::string(kBanner) + kCollecting + kClosingLine)
          << "style " << style << ", dialect " << dialect;
      EXPECT_EQ(board.folder.Read("NEWS.ASC"), NewsFile(expected.ascii)) << "style " << style << ", dialect " << dialect;
      EXPECT_EQ(board.folder.Read("NEWS.ANS"), NewsFile(ColourOf(expected, dialect)))
          << "style " << style << ", dialect " << dialect;
    }
  }
}

TEST(NewsScreens, ScreenZeroOnAMondayIsTheBanner) {
  // No clock is set here, so the test depends on the default day of a run being a Monday.
  Board board("0");
  const ProgramRun run = board.folder.RunXferview({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(board.folder.Read("NEWS.ASC"), NewsFile(Banner().ascii));
  EXPECT_EQ(board.folder.Read("NEWS.ANS"), NewsFile(Banner().ansi));
}

// The console shows the ASCII rendering, one prompt and the ANSI rendering
// in UTF-8; the key after the prompt goes on, so the run closes as usual.
TEST(NewsScreens, DisplayModeShowsOneStyleOnTheConsole) {
  // The configured style is 1 and the switch asks for 2, so the Crossbar on the console shows that
  // the switch wins.
  Board board("1", "P");  // display mode always shows the ANSI rendering
  RunOptions options;
  options.standard_input = "x\x1b";
  const ProgramRun run = board.folder.RunXferview({"/2", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 0);
  // The screens are compared in UTF-8 as they are, without NewsFile, because CP437 and CR LF
  // belong to the news files only.
  EXPECT_EQ(run.console,
            std::string(kBanner) + kCollecting + Crossbar().ascii + kPrompt + Crossbar().ansi + kClosingLine);
  EXPECT_FALSE(board.folder.Exists("NEWS.ASC"));
  EXPECT_FALSE(board.folder.Exists("NEWS.ANS"));
}

TEST(NewsScreens, EscAtTheFirstPromptEndsTheRunAtOnce) {
  Board board("1");
  RunOptions options;
  options.standard_input = "\x1b";
  const ProgramRun run = board.folder.RunXferview({"/0", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 0);
  // The expected text stops at the prompt: neither the ANSI rendering nor the closing line
  // follows, yet the exit status is 0 and no error file is left. With "/0" a title line comes
  // before the screen, which "/2" does not print.
  EXPECT_EQ(run.console, std::string(kBanner) + kCollecting + "\nThis is style 1\n" + Banner().ascii + kPrompt);
  EXPECT_FALSE(board.folder.Exists("XFERVIEW.ERR"));
}

TEST(NewsScreens, AnsiNewsFileInAMissingFolderIsErrorFiveAndKeepsTheOldAsciiFile) {
  BoardFolder board;
  std::string configuration = Configuration("PC", "2", "A", "MAIL.LOG");
  // 8 is the length of "NEWS.ANS". If the configuration no longer held that name, replace would
  // throw and the test would stop here instead of checking an ordinary run.
  configuration.replace(configuration.find("NEWS.ANS"), 8, "missing/NEWS.ANS");
  board.Write("BOARD.CFG", configuration);
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  // The old file must be there before the run, since its unchanged bytes are the proof that the
  // ASCII file is not written once the ANSI file fails to open.
  board.Write("NEWS.ASC", "yesterday's bulletin\r\n");
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.console.find("Unable to open ANSI news missing/NEWS.ANS!"), std::string::npos);
  EXPECT_EQ(run.console.find("XFERVIEW complete."), std::string::npos);
  EXPECT_EQ(board.Read("NEWS.ASC"), "yesterday's bulletin\r\n");
  EXPECT_TRUE(board.Exists("XFERVIEW.ERR"));
}

}  // namespace
}  // namespace xferview_e2e
// clang-format on
