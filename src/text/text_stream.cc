#include "text/text_stream.h"

#include <cstdarg>
#include <string>

#include "text/formatted_text.h"

namespace xferview {

void TextStream::PrintEncoded(const char* cp437_format, ...) {
  // The longest line the system prints is a report body with a full details
  // text (2,403 characters); anything longer still prints whole.
  char line[4096];
  va_list arguments;
  va_start(arguments, cp437_format);
  va_list again;
  va_copy(again, arguments);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // checked by XFERVIEW_PRINT
  const FormattedText formatted = FormatListInto(line, cp437_format, arguments);
  if (!formatted.failed && !formatted.cut()) {
    Write(formatted.kept);
  } else if (!formatted.failed) {
    std::string longer(formatted.length + 1, '\0');
    Write(FormatListInto(longer, cp437_format, again).kept);
  }
#pragma GCC diagnostic pop
  va_end(again);
  va_end(arguments);
}

void ConsoleStream::Write(std::string_view cp437) {
  // A line template holds a whole ESC[2J, so it never falls across writes.
  constexpr std::string_view kClearScreen = "\x1b[2J";
  constexpr std::string_view kHomeCursor = "\x1b[H";
  std::size_t start = 0;
  for (std::size_t at; (at = cp437.find(kClearScreen, start)) != std::string_view::npos;) {
    const std::size_t after = at + kClearScreen.size();
    platform_.WriteConsole(cp437.substr(start, after - start));
    platform_.WriteConsole(kHomeCursor);
    start = after;
  }
  platform_.WriteConsole(cp437.substr(start));
}

void DosFileStream::Write(std::string_view cp437) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    if (cp437[i] != '\n') continue;
    sink_->Write(cp437.substr(start, i - start));
    sink_->Write("\r\n");
    start = i + 1;
  }
  sink_->Write(cp437.substr(start));
}

}  // namespace xferview
