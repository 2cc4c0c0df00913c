#include "screens/news_screen.h"

#include <cstdarg>

#include "text/formatted_text.h"

namespace xferview {

OutputDialect DialectOf(char dialect_letter) {
  if (dialect_letter == 'A') return OutputDialect::kAnsi;
  if (dialect_letter == 'G') return OutputDialect::kAtCodesWithNoMore;
  return OutputDialect::kAtCodes;
}

void CentreText(Slot& slot, std::string_view text, int width) {
  const int pad = (width - static_cast<int>(text.size())) / 2;
  slot.Clear();
  for (int i = 0; i < pad; ++i) slot.Append(" ");
  slot.Append(text);
}

void CentreFormatted(Slot& slot, int width, const char* format, ...) {
  char scratch[128];
  va_list arguments;
  va_start(arguments, format);
  const FormattedText formatted = FormatListInto(scratch, format, arguments);
  va_end(arguments);
  CentreText(slot, formatted.kept, width);
}

void FormatSlot(Slot& slot, const char* format, ...) {
  char scratch[128];
  va_list arguments;
  va_start(arguments, format);
  const FormattedText formatted = FormatListInto(scratch, format, arguments);
  va_end(arguments);
  slot.Assign(formatted.kept);
}

void WaitForNextScreen(RunContext& run) {
  XFERVIEW_PRINT(run.console, "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n");
  if (run.platform.ReadKey() == Key::kEscape) throw RunEnded{kExitSuccess};
}

void PauseInDisplayMode(NewsScreen& screen) {
  if (screen.settings().display_mode) WaitForNextScreen(screen.run);
}

void WriteNoMore(NewsScreen& screen) { XFERVIEW_PRINT(screen.ansi, "@NOMORE"); }

}  // namespace xferview
