// For tests: the board's display of @X text, as a second reader beside the
// program's writer. "@X" and two hexadecimal digits set the colours (the
// background digit first, 8 and above blinking; the foreground digit, 8 and
// above bright), in the PC's numbering: 0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey. Each code is played into the
// terminal as the ANSI sequence of those colours; every line end is CR LF.
#pragma once

#include <string>
#include <string_view>

#include "text/ansi_terminal.h"

namespace xferview::at_codes_test {

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The ANSI colour number (30 + n, 40 + n) of a PC colour 0 to 7.
inline int AnsiNumberOfPcColour(int pc) {
  static constexpr int kAnsiOf[] = {0 /*black*/, 4 /*blue*/,    2 /*green*/, 6 /*cyan*/,
                                    1 /*red*/,   5 /*magenta*/, 3 /*brown*/, 7 /*light grey*/};
  return kAnsiOf[pc];
}

inline void PlayAtCodes(std::string_view text, AnsiTerminal& terminal) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool code = text.substr(i).starts_with("@X") && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                      HexDigit(text[i + 3]) >= 0;
    if (code) {
      const int background = HexDigit(text[i + 2]);
      const int foreground = HexDigit(text[i + 3]);
      std::string sgr = "\x1b[0;" + std::to_string(30 + AnsiNumberOfPcColour(foreground % 8)) + ";" +
                        std::to_string(40 + AnsiNumberOfPcColour(background % 8));
      if (foreground >= 8) sgr += ";1";
      if (background >= 8) sgr += ";5";
      terminal.Play(sgr + "m");
      i += 3;
    } else if (text[i] == '\n') {
      terminal.Play("\r\n");
    } else {
      terminal.Play(text.substr(i, 1));
    }
  }
}

}  // namespace xferview::at_codes_test
