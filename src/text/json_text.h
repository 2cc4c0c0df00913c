// JSON strings of UTF-8 text, as every JSON the system writes holds them:
// the characters as they are, and escaped only where JSON requires it.
#pragma once

#include <string>
#include <string_view>

namespace xferview {

// Adds `utf8` as a JSON string, in quotes. '"' and '\' take a backslash;
// a control character below U+0020 is \b, \f, \n, \r or \t where JSON has
// that short form, else \u00XX with small hex digits. Every other character
// is written in UTF-8 as it came, DEL among them; a byte that is no part of
// a UTF-8 character stands as U+FFFD.
void AppendJsonUtf8(std::string& json, std::string_view utf8);

}  // namespace xferview
