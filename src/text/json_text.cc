/*
 * Decodes the UTF-8 text one code point at a time and appends each to the caller's string as
 * itself, behind a backslash, or as one or two escapes.
 */
#include "text/json_text.h"

#include <cstdio>

#include "text/utf8_text.h"

namespace xferview {

namespace {

void AppendEscape(std::string& json, char32_t unit) {
  // Six characters and the closing NUL take 7 bytes; the mask keeps the number to four digits.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit & 0xFFFF));
  json += escape;
}

}  // namespace

void AppendJsonUtf8(std::string& json, std::string_view utf8) {
  json.push_back('"');
  // NextCodePoint must move `at` on, even past a bad byte, or the loop would not end.
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t code_point = NextCodePoint(utf8, at);
    if (code_point == '"' || code_point == '\\') {
      json.push_back('\\');
      json.push_back(static_cast<char>(code_point));
    } else if (code_point >= 0x20 && code_point < 0x7F) {
      json.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x10000) {
      AppendEscape(json, code_point);
    } else {
      // Beyond the Basic Multilingual Plane: a pair of surrogates.
      const char32_t offset = code_point - 0x10000;
      AppendEscape(json, 0xD800 + (offset >> 10));
      AppendEscape(json, 0xDC00 + (offset & 0x3FF));
    }
  }
  json.push_back('"');
}

}  // namespace xferview
