// A printf format with its arguments, written into a buffer of the
// caller's and cut where the buffer ends, as vsnprintf cuts it. Every
// format is checked against its arguments at compile time.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <span>
#include <string_view>

namespace xferview {

// What a format left in its buffer.
struct FormattedText {
  // The text as far as the buffer holds it: at most its size less one
  // bytes, and a NUL after them. Empty when `failed`.
  std::string_view kept;
  // The length of the whole text, cut or not; 0 when `failed`.
  std::size_t length = 0;
  // The C library could not format it (a wide character the locale cannot
  // write, or a text beyond INT_MAX bytes).
  bool failed = false;

  bool cut() const { return length > kept.size(); }
};

// Formats into `buffer`, which is not empty.
FormattedText FormatInto(std::span<char> buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The same with the arguments of a caller's own "...", which it starts and
// ends; a format that is to be used twice needs a va_copy of them.
FormattedText FormatListInto(std::span<char> buffer, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

}  // namespace xferview
