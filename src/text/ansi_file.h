// An ANSI screen as ANSI editors save it: the screen's bytes, a Ctrl-Z, and
// often a SAUCE record of 128 bytes at the end, perhaps with a comment block
// in front of it. The record, its comments and the Ctrl-Z are not part of
// the screen.
#pragma once

#include <string_view>

namespace xferview {

struct AnsiFile {
  std::string_view screen;  // the bytes before the first Ctrl-Z, or all of them
  // The width in columns that the SAUCE record gives a character screen;
  // 0 when there is no record or it gives none.
  int sauce_columns = 0;
};

// Parts of `bytes`, which must outlast the result.
AnsiFile SplitAnsiFile(std::string_view bytes);

}  // namespace xferview
