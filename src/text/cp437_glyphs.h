// The glyph that each CP437 byte shows on the screen, as a Unicode code
// point: the drawing characters, and the smileys, arrows and other glyphs
// that the PC's character set has at bytes 0x01 to 0x1F and 0x7F, where a
// terminal of today would see control characters.
#pragma once

namespace xferview {

// Byte 0x00 shows as a blank (U+0020), byte 0xFF as the no-break space.
char32_t GlyphOfCp437(unsigned char byte);

}  // namespace xferview
