// Text in a web page, in its elements and in quoted attribute values.
#pragma once

#include <string>
#include <string_view>

namespace xferview {

// Adds `text` with the four characters that HTML gives a meaning to there
// written as references: "&" as "&amp;", "<" as "&lt;", ">" as "&gt;" and
// '"' as "&quot;". Every other byte passes as it is, so UTF-8 stays UTF-8.
void AppendHtmlText(std::string& html, std::string_view text);

}  // namespace xferview
