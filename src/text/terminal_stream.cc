/*
 * Plays the stretches between LFs unchanged, with CR LF for each LF.
 */
#include "text/terminal_stream.h"

namespace xferview {

void TerminalStream::Write(std::string_view cp437) {
  std::size_t start = 0;
  for (std::size_t at; (at = cp437.find('\n', start)) != std::string_view::npos; start = at + 1) {
    terminal_.Play(cp437.substr(start, at - start));
    terminal_.Play("\r\n");
  }
  // The rest after the last LF, perhaps empty, gets no line end.
  terminal_.Play(cp437.substr(start));
}

}  // namespace xferview
