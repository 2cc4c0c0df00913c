/*
 * Turns the page's cell markup back into a grid in a single forward pass. A cursor walks the text
 * between the two tags: an opening span replaces the current style, and a character is stored as a
 * copy of that style at the end of the newest row. Markup it can't read is reported as a non-fatal
 * test failure and gives zero rows, so callers go on running and must not index the result
 * unchecked.
 */
#include "page_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "terminal_support.h"

namespace xferview_e2e {

PageRows CellsOfPage(const std::string& page) {
  PageRows rows(1);
  const std::size_t start = page.find("<pre aria-hidden=\"true\">");
  const std::size_t end = page.find("</pre>");
  if (start == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << "the page has no <pre> of cells";
    return {};
  }
  PageCell style;
  for (std::size_t at = start + std::string("<pre aria-hidden=\"true\">").size(); at < end;) {
    if (page.compare(at, 13, "<span class=\"") == 0) {
      const std::size_t close = page.find("\">", at);
      std::istringstream classes(page.substr(at + 13, close - at - 13));
      std::string word;
      // Starting again from the defaults keeps an attribute such as k from leaking out of the
      // previous span.
      style = PageCell{};
      while (classes >> word) {
        if (word[0] == 'f') style.foreground = std::stoi(word.substr(1));
        if (word[0] == 'b') style.background = std::stoi(word.substr(1));
        if (word == "k") style.blink = true;
      }
      at = close + 2;
    } else if (page.compare(at, 7, "</span>") == 0) {
      at += 7;
    } else if (page[at] == '\n') {
      rows.emplace_back();
      ++at;
    } else {
      PageCell cell = style;
      const char* const references[][2] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}};
      bool taken = false;
      for (const auto& reference : references) {
        const std::string name = reference[0];
        if (page.compare(at, name.size(), name) == 0) {
          cell.character = static_cast<unsigned char>(reference[1][0]);
          at += name.size();
          taken = true;
        }
      }
      if (!taken && (page[at] == '<' || page[at] == '&')) {
        ADD_FAILURE() << "unexpected markup in the cells: " << page.substr(at, 20);
        return {};
      }
      // The loop moves on here only because DecodeUtf8 advances the cursor itself.
      if (!taken) cell.character = DecodeUtf8(page, at);
      rows.back().push_back(cell);
    }
  }
  return rows;
}

}  // namespace xferview_e2e
