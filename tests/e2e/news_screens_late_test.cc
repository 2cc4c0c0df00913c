// Whole runs that write the later news screens: styles 5 to 8 from a type PC
// log in each dialect, the weekday choice of Friday to Sunday, and the
// publications screen of a type I log. The news files are compared byte for
// byte with the pictures below, typed row by row for a board named "Harbour
// Lights BBS" on "MetroNet" with 9 messages imported and 17 exported, last
// transfer 14:20 on 01-03-94.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "late_screens_support.h"
#include "screens/screen_pieces.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview_e2e {
namespace {

using xferview::screen_test::P;
using xferview::screen_test::Rep;
using xferview::screen_test::Sp;

// The Envelope; `caller_line` puts "@UNAME" on the addressee line.
std::string EnvelopeAscii(bool caller_line) {
  // Between the borders a row is 52 columns wide. A name is followed by blanks up to 24 characters
  // and then by the fixed gap, which is why two Sp calls stand side by side: the addressee row is
  // 11 + 18 + 6 + 17 = 52. A board name of another length changes only the first of the two. The
  // heading and the count rows fill 40 columns in the same way, 24 + 16 and 25 + 15, with one more
  // blank before the border.
  return Dos({
      Sp(7) + P("┌") + Rep("─", 52) + P("┐\n"),
      Sp(7) + P("│ MetroNet") + Sp(16) + Sp(16) + P("┌") + Rep("─", 8) + P("┐ │\n"),
      Sp(7) + P("│ 1313 BBS Street") + Sp(25) + P("│Xferview│ │\n"),
      Sp(7) + P("│ Anytown USA") + Sp(3) + "99999" + Sp(21) + P("│  v3.5  │ │\n"),
      Sp(7) + P("│") + Sp(41) + P("└") + Rep("─", 8) + P("┘ │\n"),
      caller_line ? Sp(7) + P("│") + Sp(11) + "@UNAME" + Sp(35) + P("│\n")
                  : Sp(7) + P("│") + Sp(52) + P("│\n"),
      Sp(7) + P("│") + Sp(11) + "Harbour Lights BBS" + Sp(6) + Sp(17) + P("│\n"),
      Sp(7) + P("│") + Sp(11) + "Last Successful MetroNet" + Sp(16) + P(" │\n"),
      Sp(7) + P("│") + Sp(11) + "Transfer was at 14:20 on 01-03-94" + Sp(8) + P("│\n"),
      Sp(7) + P("│") + Sp(11) + "9 messages were imported" + Sp(16) + P(" │\n"),
      Sp(7) + P("│") + Sp(11) + "17 messages were exported" + Sp(15) + P(" │\n"),
      Sp(7) + P("│") + Sp(52) + P("│\n"),
      Sp(7) + P("└") + Rep("─", 52) + P("┘\n"),
  });
}

// The colour sequences take up no column on the screen, so the blanks are counted as in the ASCII
// picture. One line holding nothing but a colour sequence comes first. A framed row sets its own
// colours and resets them before the line end, so the grey background does not run on past the
// frame. The row that can hold "@UNAME" in the ASCII picture stays blank here, so there is no flag
// to pass.
std::string EnvelopeAnsi() {
  // ESC[37;41m for the small box carries no reset, so the bold set at the start of the row stays
  // in force inside it. The version number changes only the foreground, to 33 and back to 37, and
  // ESC[30;47m brings back the frame's colours for the last blank and border.
  return Dos({
      P("ESC[37;40;0m\n"),
      Sp(7) + P("ESC[30;47;1m┌") + Rep("─", 52) + P("┐ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│ MetroNet") + Sp(16) + Sp(16) + P("ESC[37;41m┌") + Rep("─", 8) + P("┐ESC[30;47m │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│ 1313 BBS Street") + Sp(25) + P("ESC[37;41m│Xferview│ESC[30;47m │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│ Anytown USA") + Sp(3) + "99999" + Sp(21) + P("ESC[37;41m│  vESC[33m3.5ESC[37m  │ESC[30;47m │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(41) + P("ESC[37;41m└") + Rep("─", 8) + P("┘ESC[30;47m │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(52) + P("│ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "Harbour Lights BBS" + Sp(6) + Sp(17) + P("│ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "Last Successful MetroNet" + Sp(16) + P(" │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "Transfer was at 14:20 on 01-03-94" + Sp(8) + P("│ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "9 messages were imported" + Sp(16) + P(" │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(11) + "17 messages were exported" + Sp(15) + P(" │ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m│") + Sp(52) + P("│ESC[0m\n"),
      Sp(7) + P("ESC[30;47;1m└") + Rep("─", 52) + P("┘ESC[0m\n"),
  });
}

// This is the ANSI picture with codes in place of the sequences, for instance @X78 for
// ESC[30;47;1m and @X07 for ESC[0m. A code gives background and foreground together, so the
// version number needs the full @X4E and @X4F where ANSI changes the foreground alone. The
// "@NOMORE" of dialect "G" is not part of this string; the test puts it in front.
std::string EnvelopeAtCodes() {
  return Dos({
      std::string("@X07\n"),
      Sp(7) + P("@X78┌") + Rep("─", 52) + P("┐@X07\n"),
      Sp(7) + P("@X78│ MetroNet") + Sp(16) + Sp(16) + P("@X4F┌") + Rep("─", 8) + P("┐@X78 │@X07\n"),
      Sp(7) + P("@X78│ 1313 BBS Street") + Sp(25) + P("@X4F│Xferview│@X78 │@X07\n"),
      Sp(7) + P("@X78│ Anytown USA") + Sp(3) + "99999" + Sp(21) + P("@X4F│  v@X4E3.5@X4F  │@X78 │@X07\n"),
      Sp(7) + P("@X78│") + Sp(41) + P("@X4F└") + Rep("─", 8) + P("┘@X78 │@X07\n"),
      Sp(7) + P("@X78│") + Sp(52) + P("│@X07\n"),
      Sp(7) + P("@X78│") + Sp(11) + "Harbour Lights BBS" + Sp(6) + Sp(17) + P("│@X07\n"),
      Sp(7) + P("@X78│") + Sp(11) + "Last Successful MetroNet" + Sp(16) + P(" │@X07\n"),
      Sp(7) + P("@X78│") + Sp(11) + "Transfer was at 14:20 on 01-03-94" + Sp(8) + P("│@X07\n"),
      Sp(7) + P("@X78│") + Sp(11) + "9 messages were imported" + Sp(16) + P(" │@X07\n"),
      Sp(7) + P("@X78│") + Sp(11) + "17 messages were exported" + Sp(15) + P(" │@X07\n"),
      Sp(7) + P("@X78│") + Sp(52) + P("│@X07\n"),
      Sp(7) + P("@X78└") + Rep("─", 52) + P("┘@X07\n"),
  });
}

// The Plaque. Its ANSI rendering paints by cursor placement and its @-code
// rendering by the wrap at column 80: no line ends but the first two.
std::string PlaqueAscii() {
  // The inside is 59 columns wide. Texts that depend on the board are centred in a slot, and the
  // slot has its own margins: the board name is 5 + 18 + 5 = 28 between margins of 16 and 15. When
  // the blanks cannot be halved, the odd one goes to the right, as in the counts row, where 49
  // characters in a slot of 56 leave 3 before and 4 behind.
  return Dos({
      Sp(8) + P("╔") + Rep("═", 59) + P("╗\n"),
      Sp(8) + P("║") + Sp(59) + P("║\n"),
      Sp(8) + P("║") + Sp(16) + Sp(5) + "Harbour Lights BBS" + Sp(5) + Sp(15) + P("║\n"),
      Sp(8) + P("║") + Sp(59) + P("║\n"),
      Sp(8) + P("║") + Sp(5) + Sp(8) + "Is a proud member of the MetroNet" + Sp(8) + Sp(5) + P("║\n"),
      Sp(8) + P("║") + Sp(59) + P("║\n"),
      Sp(8) + P("║") + Sp(28) + "Our" + Sp(28) + P("║\n"),
      Sp(8) + P("║") + Sp(59) + P("║\n"),
      Sp(8) + P("║ ") + Sp(8) + "Last Successful MetroNet Transfer was at" + Sp(8) + P("  ║\n"),
      Sp(8) + P("║") + Sp(21) + "14:20 on 01-03-94" + Sp(21) + P("║\n"),
      Sp(8) + P("║ ") + Sp(3) + "with 9 messages imported and 17 messages exported" + Sp(4) + P("  ║\n"),
      Sp(8) + P("║") + Sp(59) + P("║\n"),
      Sp(8) + P("╚") + Rep("═", 59) + P("╝\n"),
  });
}

// The picture fills 18 screen rows of 80 columns, and the file holds no line end at all, because
// cursor positions start the rows. A middle row is 7 blanks of background, 61 of panel, 2 columns
// skipped and 10 of background, which makes 80. The texts are centred in the 61, for example 22 +
// 17 + 22 for the stamp.
std::string PlaqueAnsi() {
  // ESC[2C moves over two columns without painting them, so they keep the black left by the ESC[2J
  // under ESC[40m; this is the shadow at the right of the panel. Row 16 does the same with ESC[61C
  // for the shadow below. Where a row is split over two pieces, ESC[s saves the cursor and ESC[u
  // takes it up again, so the blanks still add up: row 8 has 28 + 33 = 61.
  return Dos({
      P("ESC[40mESC[2JESC[46m") + Sp(80),
      P("ESC[2;1H") + Sp(87),
      P("ESC[3;1H") + Sp(7) + P("ESC[44m") + Sp(49) + P("ESC[40mESC[s"),
      P("ESC[uESC[44m") + Sp(12) + P("ESC[46m") + Sp(12) + P("ESC[4;1H") + Sp(7) + P("ESC[44m") + Sp(61) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[5;1H") + Sp(7) + P("ESC[44m") + Sp(17) + P("ESC[0;1;31;44m") + Sp(5) + "Harbour Lights BBS" + Sp(5) + Sp(16) + P("ESC[2CESC[46m") + Sp(10) + P("ESC[40m"),
      P("ESC[46mESC[6;1H") + Sp(7) + P("ESC[44m") + Sp(61) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[7;1H") + Sp(7) + P("ESC[44m") + Sp(6) + Sp(8) + "Is a proud member of the MetroNet" + Sp(8) + Sp(6) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[8;1H") + Sp(7) + P("ESC[44m") + Sp(28) + P("ESC[40mESC[s"),
      P("ESC[uESC[44m") + Sp(33) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[9;1H") + Sp(7) + P("ESC[44m") + Sp(29) + "Our" + Sp(29) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[10;1H") + Sp(7) + P("ESC[44m") + Sp(61) + P("ESC[2CESC[46mESC[40mESC[s"),
      P("ESC[uESC[46m") + Sp(10) + P("ESC[11;1H") + Sp(7) + P("ESC[44m  ESC[33m") + Sp(8) + "Last Successful MetroNet Transfer was at" + Sp(8) + Sp(3) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[12;1H") + Sp(7) + P("ESC[44m") + Sp(22) + "14:20 on 01-03-94" + Sp(22) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[13;1H") + Sp(7) + P("ESC[44m  ") + Sp(3) + "with 9 messages imported and 17 messages exported" + Sp(4) + Sp(3) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[14;1H") + Sp(7) + P("ESC[44m") + Sp(61) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[15;1H") + Sp(7) + P("ESC[44m") + Sp(48) + P("ESC[40mESC[s"),
      P("ESC[uESC[44m") + Sp(13) + P("ESC[2CESC[46m") + Sp(10),
      P("ESC[16;1H") + Sp(9) + P("ESC[61C") + Sp(10),
      P("ESC[17;1H") + Sp(80),
      P("ESC[18;1H") + Sp(80) + P("ESC[0m"),
  });
}

// With no cursor positions to rely on, the rows exist only through the wrap at column 80. After
// the two line ends the visible characters come to 1440, which is 18 rows of 80. A blank too many
// or too few would move the rest of the picture sideways, so a change in one piece has to be made
// up for at once.
std::string PlaqueAtCodes() {
  // The pieces are not screen rows. The second has 78 blanks, so two of the next piece's 6 still
  // belong to row 2. From the fourth piece on, the first 3 blanks finish the row before and the
  // other 4 are the left margin: 7 + 67 + 2 + 4 = 80. The last two pieces, with 81 and 82 blanks,
  // make good the shortfall. The panel is 67 columns wide here, against 61 in ANSI, and its shadow
  // is painted with @X07 instead of being skipped.
  return Dos({
      std::string("@X07\n\n@X37") + Sp(80),
      Sp(78),
      Sp(6) + "@X17" + Sp(67) + "@X37" + Sp(6),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(19) + "@X1C" + Sp(5) + "Harbour Lights BBS" + Sp(5) + Sp(20) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(8) + Sp(8) + "Is a proud member of the MetroNet" + Sp(8) + Sp(10) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(31) + "Our" + Sp(33) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X1E" + Sp(4) + Sp(8) + "Last Successful MetroNet Transfer was at" + Sp(8) + Sp(7) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(24) + "14:20 on 01-03-94" + Sp(26) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(4) + Sp(3) + "with 9 messages imported and 17 messages exported" + Sp(4) + Sp(7) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(7) + "@X17" + Sp(67) + "@X07  @X37" + Sp(4),
      Sp(8) + "@X07" + Sp(68) + "@X37" + Sp(4),
      Sp(81),
      Sp(82) + "@X07",
  });
}

// Quality Mail; both colour renderings end with "ESC[0m" after the last
// line end.
std::string QualityMailAscii() {
  // The inside is 70 columns wide. Both names are centred in slots of 25 with the odd blank at the
  // right: 3 + 18 + 4 for the board and 8 + 8 + 9 for the network. The counts are centred in 58 as
  // 4 + 49 + 5, between margins of 5 and 7. The version in the bottom border is spelled with a
  // capital V, unlike on the other screens of these tests.
  return Dos({
      Sp(5) + P("╔") + Rep("═", 70) + P("╗\n"),
      Sp(5) + P("║") + Sp(17) + "Quality Electronic Mail Provided by" + Sp(18) + P("║\n"),
      Sp(5) + P("║  ε ") + Rep(">", 7) + Sp(10) + Sp(3) + "Harbour Lights BBS" + Sp(4) + Sp(12) + Rep("<", 8) + ")" + Sp(3) + P("║\n"),
      Sp(5) + P("║ ┌┴┐") + Sp(26) + "and the" + Sp(28) + P("┌┴┐  ║\n"),
      Sp(5) + P("║ ├ ┤") + Sp(17) + Sp(8) + "MetroNet" + Sp(9) + Sp(19) + P("├ ┤  ║\n"),
      Sp(5) + P("║ ├ ┤") + Sp(61) + P("├ ┤  ║\n"),
      Sp(5) + P("║") + Sp(17) + "Last Successful Mail Transfer was" + Sp(20) + P("║\n"),
      Sp(5) + P("║") + Sp(24) + "14:20 on 01-03-94" + Sp(29) + P("║\n"),
      Sp(5) + P("║") + Sp(5) + Sp(4) + "with 9 messages imported and 17 messages exported" + Sp(5) + Sp(7) + P("║\n"),
      Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\n"),
  });
}

// The columns are those of the ASCII picture. Unlike the Envelope, this screen sets its colours
// once at the top and leaves them on across line ends, so a row must return to ESC[34m before its
// right border or the next row would start in the wrong colour.
std::string QualityMailAnsi() {
  // The first piece has no line end, so the top border follows it on the same line. Both groups of
  // arrows blink through ESC[5;31m, and a change of foreground alone would leave the blinking on.
  // That is why ESC[0;1;35m follows them: the 0 clears the blinking and the 1 sets bold again.
  return Dos({
      P("ESC[0;1;34;40m"),
      Sp(5) + P("╔") + Rep("═", 70) + P("╗\n"),
      Sp(5) + P("║") + Sp(17) + P("ESC[33mQuality Electronic Mail Provided byESC[34m") + Sp(18) + P("║\n"),
      Sp(5) + P("║  ESC[35mε ESC[5;31m") + Rep(">", 7) + Sp(10) + P("ESC[0;1;35m") + Sp(3) + "Harbour Lights BBS" + Sp(4) + Sp(12) + P("ESC[5;31m") + Rep("<", 8) + P("ESC[0;1;35m)") + Sp(3) + P("ESC[34m║\n"),
      Sp(5) + P("║ ESC[35m┌┴┐") + Sp(26) + P("ESC[33mand the") + Sp(28) + P("ESC[35m┌┴┐  ESC[34m║\n"),
      Sp(5) + P("║ ESC[35m├ ┤") + Sp(17) + P("ESC[31m") + Sp(8) + "MetroNet" + Sp(9) + Sp(19) + P("ESC[35m├ ┤  ESC[34m║\n"),
      Sp(5) + P("║ ESC[35m├ ┤") + Sp(61) + P("ESC[35m├ ┤  ESC[34m║\n"),
      Sp(5) + P("║") + Sp(17) + P("ESC[36mLast Successful Mail Transfer was") + Sp(20) + P("ESC[34m║\n"),
      Sp(5) + P("║") + Sp(24) + P("ESC[33m14:20 on 01-03-94") + Sp(29) + P("ESC[34m║\n"),
      Sp(5) + P("║") + Sp(5) + P("ESC[33m") + Sp(4) + "with 9 messages imported and 17 messages exported" + Sp(5) + Sp(7) + P("ESC[34m║\n"),
      Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\nESC[0m"),
  });
}

// Most sequences become @-codes, but two stay as ANSI: ESC[0;1;35m before the closing parenthesis
// and the final ESC[0m. One pair of blanks is also split by its code, "┌┴┐ @X09 ║", where ANSI has
// both blanks in front. The files are compared byte for byte, so this picture cannot be made from
// the ANSI one by a plain exchange of codes.
std::string QualityMailAtCodes() {
  return Dos({
      std::string("@X09"),
      Sp(5) + P("╔") + Rep("═", 70) + P("╗\n"),
      Sp(5) + P("║") + Sp(17) + "@X0EQuality Electronic Mail Provided by@X09" + Sp(18) + P("║\n"),
      Sp(5) + P("║  @X0Dε @X84") + Rep(">", 7) + Sp(10) + "@X0D" + Sp(3) + "Harbour Lights BBS" + Sp(4) + Sp(12) + "@X84" + Rep("<", 8) + P("ESC[0;1;35m)") + Sp(3) + P("@X09║\n"),
      Sp(5) + P("║ @X0D┌┴┐") + Sp(26) + "@X0Eand the" + Sp(28) + P("@X0D┌┴┐ @X09 ║\n"),
      Sp(5) + P("║ @X0D├ ┤") + Sp(17) + "@X04" + Sp(8) + "MetroNet" + Sp(9) + Sp(19) + P("@X0D├ ┤  @X09║\n"),
      Sp(5) + P("║ @X0D├ ┤") + Sp(61) + P("@X0D├ ┤  @X09║\n"),
      Sp(5) + P("║") + Sp(17) + "@X0BLast Successful Mail Transfer was" + Sp(20) + P("@X09║\n"),
      Sp(5) + P("║") + Sp(24) + "@X0E14:20 on 01-03-94" + Sp(29) + P("@X09║\n"),
      Sp(5) + P("║") + Sp(5) + "@X0E" + Sp(4) + "with 9 messages imported and 17 messages exported" + Sp(5) + Sp(7) + P("@X09║\n"),
      Sp(5) + P("╚") + Rep("═", 53) + "Xferview V3.5" + Rep("═", 4) + P("╝\nESC[0m"),
  });
}

// The Notice Board; its count rows close with "|0".
std::string NoticeBoardAscii() {
  // Between the borders there are 77 columns: 32 for the left side and 45 for the board. A text
  // row of the board is 5 + 36 + 4, so a line of text and its blanks must come to 36, as in 29 + 7
  // for the thanks to the board. The network name is centred in the 25 columns of the mailbox as 8
  // + 8 + 9. The bottom border is 64 + 13 = 77.
  return Dos({
      P("┌") + Rep("─", 77) + P("┐\n"),
      P("│") + Sp(32) + Rep("░", 45) + P("│\n"),
      P("│") + Sp(7) + Rep("▄", 11) + Sp(14) + P("░░░o|") + Sp(36) + P("|o░░│\n"),
      P("│") + Sp(6) + P("▒  Welcome  ▒") + Sp(13) + P("░░░o| The Last Successful") + Sp(16) + P("|o░░│\n"),
      P("│") + Sp(6) + P("▒") + Sp(4) + "the" + Sp(4) + P("▒") + Sp(13) + P("░░░o| MetroNet transfer") + Sp(18) + P("|o░░│\n"),
      P("│") + Sp(6) + P("▒ Mails in! ▒") + Sp(13) + P("░░░o| was at 14:20 on 01-03-94") + Sp(11) + P("|o░░│\n"),
      P("│") + Sp(6) + P("▀█φ") + Rep("∞", 8) + P("█▀") + Sp(13) + P("░░░o| Thanks to Harbour Lights BBS") + Sp(7) + P("|o░░│\n"),
      P("│ ▐") + Rep("▀", 25) + P("▌") + Sp(4) + P("░░░o|") + Sp(36) + P("|o░░│\n"),
      P("│ ▐") + Sp(8) + "MetroNet" + Sp(9) + P("▌") + Sp(4) + P("░░░o| 9 messages were imported") + Sp(11) + P("|0░░│\n"),
      P("│ ▐") + Sp(3) + P("comes through again!  ▌") + Sp(4) + P("░░░o| 17 messages were exported") + Sp(10) + P("|0░░│\n"),
      P("│ ▐") + Sp(25) + P("▌") + Sp(4) + Rep("░", 45) + P("│\n"),
      P("│  ") + Rep("▀", 25) + Sp(9) + P("╬") + Sp(35) + P("╬") + Sp(4) + P("│\n"),
      P("│") + Sp(36) + P("╬") + Sp(35) + P("╬") + Sp(4) + P("│\n"),
      P("│") + Sp(36) + P("╬") + Rep("Φ", 35) + P("╬") + Sp(4) + P("│\n"),
      P("│") + Sp(36) + P("╬") + Sp(35) + P("╬") + Sp(4) + P("│\n"),
      P("│") + Sp(77) + P("│\n"),
      P("└") + Rep("─", 64) + P("Xferview v3.5┘\n"),
  });
}

// The small sign reads differently from the ASCII one, "Welcome !", "The" and "Mail's in" against
// "Welcome", "the" and "Mails in!". Its inside is 11 columns in both, so the rest of the row does
// not move. With its borders a row is 79 columns, one short of the wrap at 80, and ends with a
// real line end.
std::string NoticeBoardAnsi() {
  // ESC[5;33;43m makes the board's edge blink. The 0 in ESC[0;1;30;47m stops that before the text
  // starts, and ESC[0;1;36;40m does so before the right border, which also gives the next row its
  // starting colours. The text then changes only its foreground on the grey: 31 for the heading,
  // 32 for the stamp and the thanks, 36 for the counts.
  return Dos({
      P("ESC[0;1;36;40m"),
      P("┌") + Rep("─", 77) + P("┐\n"),
      P("│") + Sp(32) + P("ESC[5;33;43m") + Rep("░", 45) + P("ESC[0;1;36;40m│\n"),
      P("│") + Sp(7) + P("ESC[37m") + Rep("▄", 11) + Sp(14) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m") + Sp(36) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m Welcome ! ESC[37;40m▒") + Sp(13) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m The Last Successful") + Sp(16) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m") + Sp(4) + "The" + Sp(4) + P("ESC[37;40m▒") + Sp(13) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m MetroNet transfer") + Sp(18) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│") + Sp(6) + P("ESC[37m▒ESC[33;43m Mail's in ESC[37;40m▒") + Sp(13) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[32;47m was at 14:20 on 01-03-94") + Sp(11) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│") + Sp(6) + P("ESC[37m▀█φESC[30;47m") + Rep("∞", 8) + P("ESC[37;40m█▀") + Sp(13) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[32;47m Thanks to Harbour Lights BBS") + Sp(7) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│ ESC[37m▐ESC[46m") + Rep("▀", 25) + P("ESC[40m▌") + Sp(4) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[31;47m") + Sp(36) + P("ESC[30;47m|oESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│ ESC[37m▐ESC[46m") + Sp(8) + "MetroNet" + Sp(9) + P("ESC[40m▌") + Sp(4) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[36;47m 9 messages were imported") + Sp(11) + P("ESC[30;47m|0ESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│ ESC[37m▐ESC[46m") + Sp(3) + P("comes through again!  ESC[40m▌") + Sp(4) + P("ESC[5;33;43m░░░ESC[0;1;30;47mo|ESC[36;47m 17 messages were exported") + Sp(10) + P("ESC[30;47m|0ESC[5;33;43m░░ESC[0;1;36;40m│\n"),
      P("│ ESC[37m▐ESC[46m") + Sp(25) + P("ESC[40m▌") + Sp(4) + P("ESC[5;33;43m") + Rep("░", 45) + P("ESC[0;1;36;40m│\n"),
      P("│ ESC[37m ") + Rep("▀", 25) + Sp(9) + P("ESC[33m╬") + Sp(35) + P("╬") + Sp(4) + P("ESC[0;1;36;40m│\n"),
      P("│") + Sp(36) + P("ESC[33m╬") + Sp(35) + P("╬") + Sp(4) + P("ESC[0;1;36;40m│\n"),
      P("│") + Sp(36) + P("ESC[33m╬") + Rep("Φ", 35) + P("╬") + Sp(4) + P("ESC[0;1;36;40m│\n"),
      P("│") + Sp(36) + P("ESC[33m╬") + Sp(35) + P("╬") + Sp(4) + P("ESC[0;1;36;40m│\n"),
      P("│") + Sp(77) + P("ESC[0;1;36;40m│\n"),
      P("└") + Rep("─", 64) + P("Xferview v3.5┘\nESC[0m"),
  });
}

// Signs and columns are those of the ANSI picture. The two count rows keep the sequence ESC[36;47m
// in the middle of @-codes, and the file closes with ESC[0m, so these bytes must stay as they are
// for the comparison to hold. Dialects "G" and "P" share this string without any prefix.
std::string NoticeBoardAtCodes() {
  return Dos({
      std::string("@X0B"),
      P("┌") + Rep("─", 77) + P("┐\n"),
      P("│") + Sp(32) + "@XEE" + Rep("░", 45) + P("@X0B│\n"),
      P("│") + Sp(7) + "@X0F" + Rep("▄", 11) + Sp(14) + P("@XEE░░░@X78o|@X7C") + Sp(36) + P("@X78|o@XEE░░@X0B│\n"),
      P("│") + Sp(6) + P("@X0F▒@X6E Welcome ! @X0F▒") + Sp(13) + P("@XEE░░░@X78o|@X7C The Last Successful") + Sp(16) + P("@X78|o@XEE░░@X0B│\n"),
      P("│") + Sp(6) + P("@X0F▒@X6E") + Sp(4) + "The" + Sp(4) + P("@X0F▒") + Sp(13) + P("@XEE░░░@X78o|@X7C MetroNet transfer") + Sp(18) + P("@X78|o@XEE░░@X0B│\n"),
      P("│") + Sp(6) + P("@X0F▒@X6E Mail's in @X0F▒") + Sp(13) + P("@XEE░░░@X78o|@X7A was at 14:20 on 01-03-94") + Sp(11) + P("@X78|o@XEE░░@X0B│\n"),
      P("│") + Sp(6) + P("@X0F▀█φ@X78") + Rep("∞", 8) + P("@X0F█▀") + Sp(13) + P("@XEE░░░@X78o|@X7A Thanks to Harbour Lights BBS") + Sp(7) + P("@X78|o@XEE░░@X0B│\n"),
      P("│ @X0F▐@X3F") + Rep("▀", 25) + P("@X0F▌") + Sp(4) + P("@XEE░░░@X78o|@X7C") + Sp(36) + P("@X78|o@XEE░░@X0B│\n"),
      P("│ @X0F▐@X3F") + Sp(8) + "MetroNet" + Sp(9) + P("@X0F▌") + Sp(4) + P("@XEE░░░@X78o|ESC[36;47m 9 messages were imported") + Sp(11) + P("@X78|0@XEE░░@X0B│\n"),
      P("│ @X0F▐@X3F") + Sp(3) + P("comes through again!  @X0F▌") + Sp(4) + P("@XEE░░░@X78o|ESC[36;47m 17 messages were exported") + Sp(10) + P("@X78|0@XEE░░@X0B│\n"),
      P("│ @X0F▐@X3F") + Sp(25) + P("@X0F▌") + Sp(4) + "@XEE" + Rep("░", 45) + P("@X0B│\n"),
      P("│ @X0F ") + Rep("▀", 25) + Sp(9) + P("@X0E╬") + Sp(35) + P("╬") + Sp(4) + P("@X0B│\n"),
      P("│") + Sp(36) + P("@X0E╬") + Sp(35) + P("╬") + Sp(4) + P("@X0B│\n"),
      P("│") + Sp(36) + P("@X0E╬") + Rep("Φ", 35) + P("╬") + Sp(4) + P("@X0B│\n"),
      P("│") + Sp(36) + P("@X0E╬") + Sp(35) + P("╬") + Sp(4) + P("@X0B│\n"),
      P("│") + Sp(77) + P("@X0B│\n"),
      P("└") + Rep("─", 64) + P("Xferview v3.5┘\nESC[0m"),
  });
}

// The publications screen of the worked type I log: Weekly Market Letter,
// then City Council Minutes, centred at 70 (ASCII) and 69 (colour).
std::string PublicationsAscii() {
  // The two titles have 20 characters each and stand in the 70 columns as 25 + 20 + 25. The date
  // row is 5 + 59 + 6 and the row below it 16 + 38 + 16, so these margins belong to the fixed
  // text. The bottom border is 57 + 13 = 70.
  return Dos({
      Sp(4) + P("╔") + Rep("═", 70) + P("╗\n"),
      Sp(4) + P("║") + Sp(70) + P("║\n"),
      Sp(4) + P("║") + Sp(5) + "On 01/03/94, the following publications were updated in the" + Sp(6) + P("║\n"),
      Sp(4) + P("║") + Sp(16) + "PAGEHALL Door for your online viewing:" + Sp(16) + P("║\n"),
      Sp(4) + P("║") + Sp(70) + P("║\n"),
      Sp(4) + P("║") + Sp(25) + "Weekly Market Letter" + Sp(25) + P("║\n"),
      Sp(4) + P("║") + Sp(25) + "City Council Minutes" + Sp(25) + P("║\n"),
      Sp(4) + P("║") + Sp(70) + P("║\n"),
      Sp(4) + P("╚") + Rep("═", 57) + P("Xferview v3.5╝\n"),
  });
}

// This picture has no line ends: its 13 rows are exactly 80 columns each and follow one another by
// the wrap. A title row is 4 + 69 + 2 + 5, with the 20 characters of the title placed as 24 + 20 +
// 25.
std::string PublicationsAnsi() {
  // The shadow is painted here, two blanks in ESC[40m at the right and a row of 69 below, moved
  // two columns to the right. The panel's top row has no shadow and takes 7 blanks of background
  // instead of 2 + 5, which keeps it at 80.
  return Dos({
      P("ESC[40mESC[2JESC[46m") + Sp(80),
      Sp(80),
      Sp(4) + P("ESC[44m") + Sp(69) + P("ESC[46m") + Sp(7),
      Sp(4) + P("ESC[44m") + Sp(5) + "On 01/03/94, the following publications were updated in the" + Sp(5) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(16) + "PAGEHALL Door for your online viewing:" + Sp(15) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(69) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(24) + "Weekly Market Letter" + Sp(25) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(24) + "City Council Minutes" + Sp(25) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(69) + P("ESC[40m  ESC[46m") + Sp(5),
      Sp(4) + P("ESC[44m") + Sp(55) + P("Xferview v3.5 ESC[40m  ESC[46m") + Sp(5),
      Sp(6) + P("ESC[40m") + Sp(69) + P("ESC[46m") + Sp(5),
      Sp(80),
      Sp(80) + P("ESC[0m"),
  });
}

// The rows match the ANSI ones blank for blank, since neither uses cursor moves. Only the start
// differs: there is no code here to clear the screen, and @X07 with two line ends comes before the
// first row. The wrap counts from column 1 after those line ends.
std::string PublicationsAtCodes() {
  return Dos({
      std::string("@X07\n\n@X37") + Sp(80),
      Sp(80),
      Sp(4) + "@X17" + Sp(69) + "@X37" + Sp(7),
      Sp(4) + "@X17" + Sp(5) + "On 01/03/94, the following publications were updated in the" + Sp(5) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(16) + "PAGEHALL Door for your online viewing:" + Sp(15) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(69) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(24) + "Weekly Market Letter" + Sp(25) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(24) + "City Council Minutes" + Sp(25) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(69) + "@X07  @X37" + Sp(5),
      Sp(4) + "@X17" + Sp(55) + "Xferview v3.5 @X07  @X37" + Sp(5),
      Sp(6) + "@X07" + Sp(69) + "@X37" + Sp(5),
      Sp(80),
      Sp(80) + "@X07",
  });
}

// Holds the two files of one run as raw bytes. Dialects "G" and "P" put their @-codes into the
// same NEWS.ANS, so the second field is the colour file whatever the dialect.
struct Screens {
  std::string ascii;
  std::string ansi;
};

// Runs a board of January 3, 1994 (a Monday) on the given log and hands back
// both news files.
Screens RunBoard(const std::string& log_type, const std::string& screen, const std::string& dialect,
                 const std::string& log, const std::string& clock = "1994-01-03 14:30:00",
                 const std::string& exclude_switch = "/X0") {
  // Every call gets a folder of its own, so a news file that is read back cannot come from an
  // earlier case.
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration(log_type, screen, dialect, "MAIL.LOG"));
  // The name has to be the one given to Configuration above, because the program finds its log
  // through BOARD.CFG.
  board.Write("MAIL.LOG", log);
  RunOptions options;
  options.clock = clock;
  // The switch is passed on each run. Its default, "/X0", leaves the styles these tests ask for in
  // place, the weekday's choice included, so only the exclusion test has to name another.
  const ProgramRun run = board.RunXferview({"/NI", exclude_switch, "BOARD.CFG"}, options);
  // The console text is attached to a failure because the news files would not show why a run
  // stopped. EXPECT is needed here: the ASSERT macros return without a value, which does not
  // compile in a function that returns Screens.
  EXPECT_EQ(run.exit_status, 0) << run.console;
  return {board.Read("NEWS.ASC"), board.Read("NEWS.ANS")};
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the old text is
  // not replaced again. The old text must not be empty, since an empty one is found at every
  // position and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(LateNewsScreens, EachStyleInEachDialectIsItsPicture) {
  struct Case {
    const char* screen;
    const char* dialect;
    std::string ascii;
    std::string ansi;
  };
  // A style is given as the text that goes into the configuration. The table holds every pairing
  // of styles 5 to 8 with the dialects "A", "G" and "P". A "G" case differs from its "P" case only
  // for the Envelope and the Plaque; for styles 7 and 8 both expect the same bytes.
  const Case cases[] = {
      {"5", "A", EnvelopeAscii(false), EnvelopeAnsi()},
      // Dialect "G": the caller's name in the ASCII file only, and "@NOMORE"
      // in front of the @-codes.
      {"5", "G", EnvelopeAscii(true), "@NOMORE" + EnvelopeAtCodes()},
      {"5", "P", EnvelopeAscii(false), EnvelopeAtCodes()},
      {"6", "A", PlaqueAscii(), PlaqueAnsi()},
      {"6", "G", PlaqueAscii(), "@NOMORE" + PlaqueAtCodes()},
      {"6", "P", PlaqueAscii(), PlaqueAtCodes()},
      // Quality Mail and the Notice Board never write "@NOMORE".
      {"7", "A", QualityMailAscii(), QualityMailAnsi()},
      {"7", "G", QualityMailAscii(), QualityMailAtCodes()},
      {"7", "P", QualityMailAscii(), QualityMailAtCodes()},
      {"8", "A", NoticeBoardAscii(), NoticeBoardAnsi()},
      {"8", "G", NoticeBoardAscii(), NoticeBoardAtCodes()},
      {"8", "P", NoticeBoardAscii(), NoticeBoardAtCodes()},
  };
  for (const Case& c : cases) {
    // The log is made for January 3 so that its stamp is the one typed into the pictures.
    const Screens files = RunBoard("PC", c.screen, c.dialect, xferview_data::WorkedLogPCOf("01-03-94"));
    // EXPECT lets the remaining cases run after a difference, and the message names the style and
    // dialect, which the raw bytes do not show.
    EXPECT_EQ(files.ascii, c.ascii) << "style " << c.screen << ", dialect " << c.dialect;
    EXPECT_EQ(files.ansi, c.ansi) << "style " << c.screen << ", dialect " << c.dialect;
  }
}

// Screen number 0 chooses by the weekday: Friday the Envelope, Saturday the
// Plaque, Sunday Quality Mail.
TEST(LateNewsScreens, FridayToSundayChooseStylesFiveToSeven) {
  struct Case {
    const char* clock;
    const char* day;
    std::string ascii;
    std::string ansi;
  };
  // The clock picks the style and the day goes into the log, so both columns of a case must name
  // the same date. January 3, 1994 is a Monday, which makes the 7th a Friday and the 9th a Sunday.
  const Case cases[] = {
      {"1994-01-07 14:30:00", "01-07-94", EnvelopeAscii(false), EnvelopeAnsi()},
      {"1994-01-08 14:30:00", "01-08-94", PlaqueAscii(), PlaqueAnsi()},
      {"1994-01-09 14:30:00", "01-09-94", QualityMailAscii(), QualityMailAnsi()},
  };
  for (const Case& c : cases) {
    const Screens files = RunBoard("PC", "0", "A", xferview_data::WorkedLogPCOf(c.day), c.clock);
    // The pictures are of January 3; only the stamp holds the date.
    EXPECT_EQ(files.ascii, Replace(c.ascii, "01-03-94", c.day)) << c.clock;
    // The new date has 8 characters like the old one, so the stamp keeps its 17 and the centring
    // in the picture stays right. A date of another length could not simply be exchanged.
    EXPECT_EQ(files.ansi, Replace(c.ansi, "01-03-94", c.day)) << c.clock;
  }
}

// An excluded style gives way to the Notice Board: the weekday's style on
// Monday and a configured style alike, in both news files.
TEST(LateNewsScreens, ExcludedStyleGivesWayToTheNoticeBoard) {
  struct Case {
    const char* screen;
    const char* exclude_switch;
  };
  // With screen 0 the Monday clock would choose style 1, which "/X1" takes away. The second case
  // excludes a style named in the configuration. The third must reach the Notice Board from screen
  // 11 with "/x3", and shows that the switch works in lower case too.
  const Case cases[] = {{"0", "/X1"}, {"3", "/X3"}, {"11", "/x3"}};
  for (const Case& c : cases) {
    const Screens files =
        RunBoard("PC", c.screen, "A", xferview_data::WorkedLogPCOf("01-03-94"), "1994-01-03 14:30:00", c.exclude_switch);
    // The Notice Board is compared in full, so a run that merely dropped the excluded screen or
    // left a file empty would fail.
    EXPECT_EQ(files.ascii, NoticeBoardAscii()) << "screen " << c.screen << " " << c.exclude_switch;
    EXPECT_EQ(files.ansi, NoticeBoardAnsi()) << "screen " << c.screen << " " << c.exclude_switch;
  }
}

// The worked type I log: two publications, in the order of the log, whatever
// the screen number.
TEST(LateNewsScreens, PublicationsScreenInEachDialectIsItsPicture) {
  // There is no field for the ASCII file because its picture is the same in all three dialects;
  // "G" adds no caller line here as it does on the Envelope.
  struct Case {
    const char* screen;
    const char* dialect;
    std::string ansi;
  };
  // The screen numbers differ on purpose of the check: a type PC log would give other screens for
  // 1, 7 and 0. The "G" case expects "@NOMORE" although its screen number is 7, a style that never
  // writes it, so the prefix goes with the publications screen and not with the configured number.
  const Case cases[] = {
      {"1", "A", PublicationsAnsi()},
      {"7", "G", "@NOMORE" + PublicationsAtCodes()},
      {"0", "P", PublicationsAtCodes()},
  };
  for (const Case& c : cases) {
    const Screens files = RunBoard("I", c.screen, c.dialect, xferview_data::kWorkedLogI);
    EXPECT_EQ(files.ascii, PublicationsAscii()) << "dialect " << c.dialect;
    EXPECT_EQ(files.ansi, c.ansi) << "dialect " << c.dialect;
  }
}

}  // namespace
}  // namespace xferview_e2e
// clang-format on
