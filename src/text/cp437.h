// Code page 437: the one character set of every text inside xferview.
//
// Fixed texts are written in the source in UTF-8 so that a box looks like a
// box; `"╔═╗"_cp437` turns such a literal into its CP437 bytes at compile time
// (a character outside code page 437 does not compile). Bytes that come from
// a configuration file or a log are CP437 already and are never re-encoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xferview {

// Unicode code point of each CP437 byte from 0x80 to 0xFF.
inline constexpr std::array<char32_t, 128> kCp437UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The UTF-8 form of one CP437 byte, for the console: 1 to 3 bytes.
struct Utf8Char {
  char bytes[4];
  std::uint8_t length;
};
Utf8Char Cp437ToUtf8(unsigned char byte);

// The UTF-8 form of a code point of the Basic Multilingual Plane.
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

namespace cp437_detail {

// A UTF-8 string literal carried as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

consteval unsigned char EncodeCodePoint(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (std::size_t i = 0; i < kCp437UpperHalf.size(); ++i) {
    if (kCp437UpperHalf[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  throw "character outside code page 437";
}

// The CP437 bytes of a UTF-8 literal, NUL-terminated; never longer than the
// literal itself.
template <Utf8Literal L>
consteval std::array<char, sizeof(L.bytes)> EncodeLiteral() {
  std::array<char, sizeof(L.bytes)> out{};
  std::size_t in = 0, written = 0;
  const std::size_t end = sizeof(L.bytes) - 1;  // the literal's own NUL
  while (in < end) {
    const auto lead = static_cast<unsigned char>(L.bytes[in]);
    char32_t code_point = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      code_point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      code_point = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code_point = lead & 0x0F;
      extra = 2;
    } else {
      throw "not a UTF-8 character of code page 437";
    }
    if (in + extra >= end) throw "cut UTF-8 sequence";
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(L.bytes[in + k]);
      if ((next & 0xC0) != 0x80) throw "bad UTF-8 continuation byte";
      code_point = (code_point << 6) | (next & 0x3F);
    }
    out[written++] = static_cast<char>(EncodeCodePoint(code_point));
    in += extra + 1;
  }
  out[written] = '\0';
  return out;
}

template <Utf8Literal L>
inline constexpr auto kEncoded = EncodeLiteral<L>();

}  // namespace cp437_detail

// "…"_cp437: the literal's CP437 bytes as a NUL-terminated string with static
// storage, made by the compiler.
template <cp437_detail::Utf8Literal L>
consteval const char* operator""_cp437() {
  return cp437_detail::kEncoded<L>.data();
}

}  // namespace xferview
