#include "text/cp437.h"

namespace xferview {

namespace {

constexpr Utf8Char EncodeUtf8(char32_t code_point) {
  Utf8Char out{};
  if (code_point < 0x80) {
    out.bytes[0] = static_cast<char>(code_point);
    out.length = 1;
  } else if (code_point < 0x800) {
    out.bytes[0] = static_cast<char>(0xC0 | (code_point >> 6));
    out.bytes[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    out.length = 2;
  } else {
    out.bytes[0] = static_cast<char>(0xE0 | (code_point >> 12));
    out.bytes[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    out.length = 3;
  }
  return out;
}

// Made once by the compiler, so the console never decodes per character.
constexpr std::array<Utf8Char, 256> kUtf8OfCp437 = [] {
  std::array<Utf8Char, 256> table{};
  for (char32_t byte = 0; byte < 0x80; ++byte) table[byte] = EncodeUtf8(byte);
  for (std::size_t i = 0; i < kCp437UpperHalf.size(); ++i) {
    table[0x80 + i] = EncodeUtf8(kCp437UpperHalf[i]);
  }
  return table;
}();

}  // namespace

Utf8Char Cp437ToUtf8(unsigned char byte) { return kUtf8OfCp437[byte]; }

}  // namespace xferview
