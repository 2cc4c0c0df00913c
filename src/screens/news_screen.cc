/*
 * Helpers shared by the screen renderers: they fill text slots by printf-style formatting and
 * centring, and supply the pause, dialect choice and heading that RenderScreen puts between its
 * ASCII and colour renderings.
 */
#include "screens/news_screen.h"

#include <cstdarg>

#include "text/formatted_text.h"

namespace xferview {

OutputDialect DialectOf(char dialect_letter) {
  if (dialect_letter == 'A') return OutputDialect::kAnsi;
  if (dialect_letter == 'G') return OutputDialect::kAtCodesWithNoMore;
  return OutputDialect::kAtCodes;
}

// The cast keeps the subtraction signed: 25 characters in 40 give a pad of 7, while 45 give -2 and
// the loop adds nothing; unsigned, that would wrap to a huge pad.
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

ScreenEnd WaitForNextScreen(const ScreenDisplay& display) {
  XFERVIEW_PRINT(display.console, "\n\x1b[37;41;1mPress any key to see next screen or <ESC> to exit ....\x1b[0m\n");
  return display.platform.ReadKey() == Key::kEscape ? ScreenEnd::kSysopLeft : ScreenEnd::kShown;
}

// Without a display it reports kShown at once, so RenderScreen goes on to the colour rendering.
ScreenEnd PauseInDisplayMode(const NewsScreen& screen) {
  return screen.display != nullptr ? WaitForNextScreen(*screen.display) : ScreenEnd::kShown;
}

// No line end follows, so the @-code rendering continues on the same line.
void WriteNoMore(NewsScreen& screen) { XFERVIEW_PRINT(screen.ansi, "@NOMORE"); }

}  // namespace xferview
