// What the whole-run tests of --template share: the cells of a screen
// compared with the cells expected, and the @X text of the board's display
// as the terminal shows it.
#pragma once

#include <functional>
#include <string>

#include "terminal_support.h"

namespace xferview_e2e {

// A cell as a failure tells it: its character and colours.
std::string Described(const Cell& cell);

// The cell expected at `row` and `column`, both counted from 1.
using ExpectedCells = std::function<Cell(int row, int column)>;

// Every cell of `screen` against `expected`: character, colours, bold and
// blink; the first twenty that differ are named.
void ExpectCells(const Screen& screen, const ExpectedCells& expected, const std::string& label);

// The @X text as the board's display shows it, for the terminal: each code
// as the SGR sequence of its colours, "@NOMORE" at the start dropped.
std::string AtCodesAsAnsi(std::string text);

}  // namespace xferview_e2e
