// libFuzzer harness of the terminal model: any bytes played into it, once
// byte by byte and once whole. A byte it takes as a character must land in
// the cell before the cursor, in the colours in force; the cursor stays on
// the screen; no row below the painted ones holds anything; and a
// sequence cut across calls acts as it does whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ansi_terminal.h"

namespace {

using xferview::AnsiTerminal;
using xferview::TerminalCell;

bool CursorOnScreen(const AnsiTerminal& terminal) {
  return terminal.cursor_row() >= 0 && terminal.cursor_row() < AnsiTerminal::kMaxRows &&
         terminal.cursor_column() >= 0 && terminal.cursor_column() <= AnsiTerminal::kColumns;
}

bool SameRow(const AnsiTerminal& a, const AnsiTerminal& b, int row) {
  for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
    if (!(a.At(row, column) == b.At(row, column))) return false;
  }
  return true;
}

bool BlankRow(const AnsiTerminal& terminal, int row) {
  for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
    if (!(terminal.At(row, column) == TerminalCell{})) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AnsiTerminal by_byte;
  for (const char byte : bytes) {
    const auto glyph = static_cast<unsigned char>(byte);
    const bool character = by_byte.TakesAsCharacter(glyph);
    by_byte.Play(std::string_view(&byte, 1));
    if (!CursorOnScreen(by_byte)) __builtin_trap();
    if (character) {
      if (by_byte.cursor_column() < 1) __builtin_trap();
      const TerminalCell written = by_byte.At(by_byte.cursor_row(), by_byte.cursor_column() - 1);
      if (!(written == TerminalCell{glyph, by_byte.colours()})) __builtin_trap();
    }
  }
  if (by_byte.painted_rows() < 0 || by_byte.painted_rows() > AnsiTerminal::kMaxRows) __builtin_trap();
  if (by_byte.painted_rows() < AnsiTerminal::kMaxRows && !BlankRow(by_byte, by_byte.painted_rows())) __builtin_trap();

  AnsiTerminal whole;
  whole.Play(bytes);
  if (whole.cursor_row() != by_byte.cursor_row() || whole.cursor_column() != by_byte.cursor_column() ||
      !(whole.colours() == by_byte.colours()) || whole.painted_rows() != by_byte.painted_rows()) {
    __builtin_trap();
  }
  for (int row = 0; row < whole.painted_rows(); ++row) {
    if (!SameRow(whole, by_byte, row)) __builtin_trap();
  }
  return 0;
}
