/*
 * Checks the glyph of all 256 bytes: 0x00 to 0x1F and 0x7F against a typed chart or literal, the
 * others against what the system's converter gives.
 */
#include "text/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "system_cp437.h"

namespace xferview {
namespace {

// Takes one to three bytes by the size of the code point, which reaches as far as U+FFFF. U+2302
// needs three: 0xE0 | 0x02, 0x80 | 0x0C and 0x80 | 0x02, so E2 8C 82.
std::string Utf8Of(char32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

TEST(Cp437Glyphs, TheLowBytesAndByte7FShowThePcGlyphs) {
  // The PC's character chart, bytes 0x01 to 0x1F, then 0x7F.
  const std::string chart = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  std::string shown;
  for (int byte = 0x01; byte < 0x20; ++byte) shown += Utf8Of(GlyphOfCp437(static_cast<unsigned char>(byte)));
  EXPECT_EQ(shown, chart);
  EXPECT_EQ(Utf8Of(GlyphOfCp437(0x7F)), "⌂");
  EXPECT_EQ(GlyphOfCp437(0x00), U' ');
}

TEST(Cp437Glyphs, AsciiAndTheUpperHalfAreWhatTheSystemConverterGives) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    // This byte shows a house rather than its ASCII value, so the test above covers it.
    if (byte == 0x7F) continue;
    const std::string expected = xferview_data::SystemUtf8Of(static_cast<unsigned char>(byte));
    ASSERT_FALSE(expected.empty()) << "the C library cannot convert CP437 byte " << byte;
    EXPECT_EQ(Utf8Of(GlyphOfCp437(static_cast<unsigned char>(byte))), expected) << "byte " << byte;
  }
}

}  // namespace
}  // namespace xferview
