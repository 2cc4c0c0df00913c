#include "text/json_text.h"

#include <cstdio>

#include "text/utf8_text.h"

namespace xferview {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The escape of a character that JSON does not take as it is.
void AppendEscaped(std::string& json, char32_t code_point) {
  switch (code_point) {
    case '"': json += "\\\""; return;
    case '\\': json += "\\\\"; return;
    case '\b': json += "\\b"; return;
    case '\f': json += "\\f"; return;
    case '\n': json += "\\n"; return;
    case '\r': json += "\\r"; return;
    case '\t': json += "\\t"; return;
    default: break;
  }
  char escape[sizeof "\\u0000"];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code_point));
  json += escape;
}

}  // namespace

void AppendJsonUtf8(std::string& json, std::string_view utf8) {
  json.push_back('"');
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t code_point = NextCodePoint(utf8, at);
    if (code_point < kFirstPrintable || code_point == '"' || code_point == '\\') {
      AppendEscaped(json, code_point);
    } else if (code_point == kReplacement) {
      json += kReplacementUtf8;  // a character of its own or a byte of none
    } else {
      json.append(utf8.substr(start, at - start));
    }
  }
  json.push_back('"');
}

}  // namespace xferview
