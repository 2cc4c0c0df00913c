/*
 * Converts text between CP437 and UTF-8, byte by byte one way and by decoded code point the other,
 * so malformed input yields a mark and never stops the conversion.
 */
#include "text/utf8_text.h"

#include "text/cp437.h"

namespace xferview {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kUnknown = '?';
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;

}  // namespace

std::string Cp437ToUtf8Text(std::string_view cp437) {
  std::string utf8;
  utf8.reserve(cp437.size());
  for (const char c : cp437) {
    const Utf8Char character = Cp437ToUtf8(static_cast<unsigned char>(c));
    utf8.append(character.bytes, character.length);
  }
  return utf8;
}

// `at` must be less than the size of `utf8`, since the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t code_point = 0;
  char32_t least = 0;  // the smallest code point of that length: shorter forms are refused
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code_point = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code_point = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code_point = lead & 0x07;
    least = 0x10000;
  } else {
    return kReplacement;
  }
  // `at` is already past the lead byte, so the subtraction cannot wrap.
  if (utf8.size() - at < extra) return kReplacement;
  for (std::size_t k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    code_point = (code_point << 6) | (next & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the 0x80 a two-byte form needs, so it is refused.
  if (code_point < least || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return kReplacement;
  }
  // Moved only on success, so after a refusal decoding resumes at the byte behind the lead.
  at += extra;
  return code_point;
}

std::string Utf8ToCp437Text(std::string_view utf8) {
  std::string cp437;
  cp437.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t code_point = NextCodePoint(utf8, at);
    // Line ends and tabs count as control characters here too.
    if (code_point < kFirstPrintable || code_point == kDelete) {
      cp437.push_back(kUnknown);
      continue;
    }
    if (code_point < 0x80) {
      cp437.push_back(static_cast<char>(code_point));
      continue;
    }
    char byte = kUnknown;
    for (std::size_t i = 0; i < kCp437UpperHalf.size(); ++i) {
      // Index 2 holds é, which becomes byte 0x82; without a match `byte` stays "?".
      if (kCp437UpperHalf[i] == code_point) byte = static_cast<char>(0x80 + i);
    }
    cp437.push_back(byte);
  }
  return cp437;
}

}  // namespace xferview
