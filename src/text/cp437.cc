#include "text/cp437.h"

namespace xferview {

namespace {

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
