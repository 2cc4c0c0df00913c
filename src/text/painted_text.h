// The cells that a screen painted into the terminal, written back as text
// row by row: as plain characters, or with the board's @X colour codes.
#pragma once

#include "text/ansi_terminal.h"
#include "text/text_stream.h"

namespace xferview {

// Each painted row's characters with its trailing blanks cut, then a line
// end.
void WritePaintedCharacters(const AnsiTerminal& terminal, TextStream& out);

// Each painted row up to its last cell that is not a plain blank (light
// grey on black), an @X code in front of every change of colour, then a
// line end. A row that fills all 80 columns has none: the terminal wraps
// there by itself. The text ends with "@X07", the normal colours.
void WritePaintedAtCodes(const AnsiTerminal& terminal, TextStream& out);

}  // namespace xferview
