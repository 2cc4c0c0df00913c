#include "text/painted_text.h"

#include <string>

namespace xferview {

namespace {

// The last column of a row whose cell differs from `blank`; -1 for none.
template <class IsBlank>
int LastColumnOf(const AnsiTerminal& terminal, int row, IsBlank is_blank) {
  int last = AnsiTerminal::kColumns - 1;
  while (last >= 0 && is_blank(terminal.At(row, last))) --last;
  return last;
}

// The PC's colour numbers of the eight ANSI colours, in the order of
// AnsiColour: black, red, green, yellow (brown), blue, magenta, cyan, white
// (light grey).
constexpr int kPcColourOf[] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;

// "@X" with the background digit (8 and above: blinking) and the
// foreground digit (8 and above: bright).
std::string AtCodeOf(const CellColours& colours) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  const int background = kPcColourOf[static_cast<int>(colours.background)] + (colours.blink ? kBright : 0);
  const int foreground = kPcColourOf[static_cast<int>(colours.foreground)] + (colours.bold ? kBright : 0);
  return std::string("@X") + kHexDigits[background] + kHexDigits[foreground];
}

}  // namespace

void WritePaintedCharacters(const AnsiTerminal& terminal, TextStream& out) {
  for (int row = 0; row < terminal.painted_rows(); ++row) {
    const int last = LastColumnOf(terminal, row, [](const TerminalCell& cell) { return cell.glyph == ' '; });
    std::string line;
    for (int column = 0; column <= last; ++column) line += static_cast<char>(terminal.At(row, column).glyph);
    line += '\n';
    out.Write(line);
  }
}

void WritePaintedAtCodes(const AnsiTerminal& terminal, TextStream& out) {
  const TerminalCell plain_blank;
  bool colours_written = false;
  CellColours in_force;
  bool row_before_full = false;
  for (int row = 0; row < terminal.painted_rows(); ++row) {
    const int last = LastColumnOf(terminal, row, [&](const TerminalCell& cell) { return cell == plain_blank; });
    std::string line;
    // After a full row a terminal of today waits at its end and a DOS one
    // stands at the start of the next: a character on this row brings
    // both to the row after it, a line end alone would not.
    const int through = last < 0 && row_before_full ? 0 : last;
    for (int column = 0; column <= through; ++column) {
      const TerminalCell cell = terminal.At(row, column);
      if (!colours_written || cell.colours != in_force) {
        line += AtCodeOf(cell.colours);
        in_force = cell.colours;
        colours_written = true;
      }
      line += static_cast<char>(cell.glyph);
    }
    row_before_full = last == AnsiTerminal::kColumns - 1;
    if (!row_before_full) line += '\n';
    out.Write(line);
  }
  out.Write(AtCodeOf(CellColours{}));
}

}  // namespace xferview
