// A text stream played into a terminal the way a DOS text file is shown
// there: every line end as CR LF.
#pragma once

#include <string_view>

#include "text/ansi_terminal.h"
#include "text/text_stream.h"

namespace xferview {

class TerminalStream final : public TextStream {
 public:
  explicit TerminalStream(AnsiTerminal& terminal) : terminal_(terminal) {}
  void Write(std::string_view cp437) override;

 private:
  AnsiTerminal& terminal_;
};

}  // namespace xferview
