#include "text/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

TEST(HtmlText, TheFourCharactersOfHtmlAsReferences) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a & b", "a &amp; b"},
      {"<b>", "&lt;b&gt;"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"&amp;", "&amp;amp;"},                                        // a reference in the text is text
      {"it's", "it's"},                                              // the page quotes its attributes with '"'
      {"R\xC3\xA9seau \xE2\x95\x94", "R\xC3\xA9seau \xE2\x95\x94"},  // UTF-8 passes
      {std::string("\0\t\x7f", 3), std::string("\0\t\x7f", 3)},      // and so does every other byte
  };
  for (const auto& [text, html] : cases) {
    std::string out = "<p>";
    AppendHtmlText(out, text);
    EXPECT_EQ(out, "<p>" + html) << text;
  }
}

}  // namespace
}  // namespace xferview
