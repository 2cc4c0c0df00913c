// Pieces of expected rows for the tests of the news screens, typed as the
// screen tables give them. Header-only and free of the library, so that the
// end-to-end tests, which only run the program, can use them too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/cp437.h"

namespace xferview::screen_test {

// Pieces of an expected row, typed as the tables give them and turned into
// CP437 bytes: P("ESC[33;44;1m") + Rep("═", 78) + Sp(9) + P("%-56s")...
// In P, "ESC" stands for the escape character; characters are UTF-8.
inline std::string P(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8.substr(i, 3) == "ESC") {
      out += '\x1b';
      i += 3;
      continue;
    }
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code_point = lead;
    std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : 2;
    if (extra > 0) code_point = lead & (extra == 1 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k <= extra; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += extra + 1;
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      continue;
    }
    char byte = '?';
    for (std::size_t k = 0; k < kCp437UpperHalf.size(); ++k) {
      if (kCp437UpperHalf[k] == code_point) byte = static_cast<char>(0x80 + k);
    }
    out += byte;
  }
  return out;
}
inline std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
inline std::string Rep(std::string_view utf8_char, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += P(utf8_char);
  return out;
}

}  // namespace xferview::screen_test
