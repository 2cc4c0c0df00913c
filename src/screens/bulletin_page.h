// The bulletin as a web page: one self-contained HTML5 page, UTF-8, with
// its CSS inline and nothing fetched, that shows the cells of a screen
// played into an AnsiTerminal.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "text/ansi_terminal.h"

namespace xferview {

// What the page says in words, CP437 like every text of the run.
struct PageWords {
  std::string_view title;
  std::string_view summary;  // one line for screen readers, which skip the cells
};

// Writes the page of the terminal's painted rows, all 80 columns of each:
// every cell as its CP437 glyph, in the 16 VGA colours (bold as the bright
// foreground), blinking unless the reader asks for reduced motion.
// `below_screen` is HTML (UTF-8) put below the screen as it stands: the
// chart of the network's last days, or nothing.
void WriteBulletinPage(const AnsiTerminal& terminal, const PageWords& words, ByteSink& out,
                       std::string_view below_screen = {});

}  // namespace xferview
