#include "text/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "system_cp437.h"

namespace xferview {
namespace {

TEST(Cp437Literal, BoxCharactersBecomeSingleBytes) {
  // The bytes of the double-line box, as code page 437 numbers them.
  EXPECT_EQ(std::string("╔═╗║╚╝ ┌─┐│└┘ ░▒█▄▌▐▀ ╬ εφ∞Φ"_cp437),
            "\xC9\xCD\xBB\xBA\xC8\xBC \xDA\xC4\xBF\xB3\xC0\xD9 \xB0\xB1\xDB\xDC\xDD\xDE\xDF \xCE \xEE\xED\xEC\xE8");
}

TEST(Cp437Literal, AsciiAndEscapesPassUnchanged) {
  EXPECT_EQ(std::string("\x1b[33;44;1m%-56s\n"_cp437), "\x1b[33;44;1m%-56s\n");
}

TEST(Cp437ToUtf8, RoundTripsTheUpperHalf) {
  const Utf8Char box = Cp437ToUtf8(0xCD);
  EXPECT_EQ(std::string(box.bytes, box.length), "═");
  const Utf8Char space = Cp437ToUtf8(0xFF);
  EXPECT_EQ(std::string(space.bytes, space.length), "\u00A0");
  const Utf8Char escape = Cp437ToUtf8(27);
  EXPECT_EQ(std::string(escape.bytes, escape.length), "\x1b");
}

// The upper half of code page 437 typed in UTF-8, 16 characters a string
// from 0x80 on; the last is the no-break space. A macro, so that the same
// literal can be compiled to CP437 as well.
#define UPPER_HALF_UTF8                              \
  "ÇüéâäàåçêëèïîìÄÅ"                 \
  "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"                \
  "áíóúñÑªº¿⌐¬½¼¡«»"                \
  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" \
  "└┴┬├─┼╞╟╚╔╩╦╠═╬╧" \
  "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" \
  "αßΓπΣσµτΦΘΩδ∞φε∩"               \
  "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"

// Each byte from 0x80 to 0xFF against the C library's converter: the
// console's UTF-8 of the byte, the byte that a literal of the character
// compiles to, and the typed row above all agree with it.
TEST(Cp437UpperHalf, EveryByteIsTheCharacterTheSystemConverterGives) {
  const std::string_view typed = UPPER_HALF_UTF8;
  const std::string compiled = UPPER_HALF_UTF8 ""_cp437;
  ASSERT_EQ(compiled.size(), 128u);
  std::size_t at = 0;
  for (unsigned value = 0x80; value <= 0xFF; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const std::string expected = xferview_data::SystemUtf8Of(byte);
    ASSERT_FALSE(expected.empty()) << "the C library cannot convert CP437 byte " << std::hex << value;
    const Utf8Char console = Cp437ToUtf8(byte);
    EXPECT_EQ(std::string(console.bytes, console.length), expected) << "console form of byte " << std::hex << value;
    EXPECT_EQ(typed.substr(at, expected.size()), expected) << "typed character of byte " << std::hex << value;
    at += expected.size();
    EXPECT_EQ(static_cast<unsigned char>(compiled[value - 0x80]), byte) << "literal of " << expected;
  }
  EXPECT_EQ(at, typed.size());
}

}  // namespace
}  // namespace xferview
