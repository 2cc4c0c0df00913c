// The history file is UTF-8, the texts of a run CP437: the two conversions
// between them.
#pragma once

#include <string>
#include <string_view>

namespace xferview {

// Each CP437 byte as its character in UTF-8.
std::string Cp437ToUtf8Text(std::string_view cp437);

// Each UTF-8 character as its CP437 byte, for the console. A character
// that code page 437 lacks, a control character (which a terminal would
// act on) and a byte that is no part of a UTF-8 character give "?".
std::string Utf8ToCp437Text(std::string_view utf8);

// The next character of `utf8` from `at`, which moves past it; U+FFFD for a
// byte that begins no well-formed character (that byte alone is passed).
char32_t NextCodePoint(std::string_view utf8, std::size_t& at);

}  // namespace xferview
