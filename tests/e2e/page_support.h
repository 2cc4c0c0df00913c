// The web page of --html as the tests read it: the cells of its screen.
#pragma once

#include <string>
#include <vector>

namespace xferview_e2e {

struct PageCell {
  char32_t character = U' ';
  int foreground = 7;  // 0 to 15, bold as the bright eight
  int background = 0;
  bool blink = false;
};
using PageRows = std::vector<std::vector<PageCell>>;

// The cells of the page's <pre>: rows parted by line ends, each a run of
// <span class="fN bN"> or <span class="fN bN k">, HTML's characters as
// references. Anything else in the <pre> fails the test.
PageRows CellsOfPage(const std::string& page);

}  // namespace xferview_e2e
