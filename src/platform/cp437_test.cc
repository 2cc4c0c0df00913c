/*
 * Checks the code page 437 conversion both ways: the _cp437 literal from source text to single
 * bytes, and Cp437ToUtf8 from one byte to UTF-8.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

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
  // A control code must come back as itself, not as a picture character, or terminal sequences
  // would break.
  const Utf8Char escape = Cp437ToUtf8(27);
  EXPECT_EQ(std::string(escape.bytes, escape.length), "\x1b");
}

}  // namespace
}  // namespace xferview
