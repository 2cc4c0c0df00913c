// What every news screen renderer shares: the screen's input, the two news
// streams, the colour dialect of the ANSI news stream, the text slots and
// the common order of a rendering (ASCII form, pause in display mode,
// colour form).
#pragma once

#include <string_view>

#include "base/fixed_text.h"
#include "platform/platform.h"
#include "screens/screen_input.h"
#include "text/text_stream.h"

namespace xferview {

struct NewsTemplate;

// The colour form of the ANSI news file, by the dialect letter (exact case).
enum class OutputDialect {
  kAnsi,               // "A": ANSI escape sequences
  kAtCodesWithNoMore,  // "G": @-codes headed by "@NOMORE" (styles 7 and 8 excepted)
  kAtCodes             // any other letter: @-codes alone
};
OutputDialect DialectOf(char dialect_letter);

// A text slot: up to 79 characters of variable text.
using Slot = FixedText<79>;

// Writes the text into the slot behind (width - length) / 2 spaces, divided
// toward zero; none when that is 0 or less. Nothing follows the text: the
// line template's "%-40s" field pads the right side.
void CentreText(Slot& slot, std::string_view text, int width);

// Formats into the 128-character scratch line, then centres that into the
// slot at `width`.
void CentreFormatted(Slot& slot, int width, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Formats straight into the slot.
void FormatSlot(Slot& slot, const char* format, ...) __attribute__((format(printf, 2, 3)));

// How showing screens ended: all were shown, or in display mode the sysop
// pressed Esc at a pause and wants nothing more shown. Outside display mode
// there is no pause, and every screen is shown.
enum class [[nodiscard]] ScreenEnd{kShown, kSysopLeft};

// Display mode: the console that shows the screens and the pause's prompt,
// and the platform whose ReadKey waits for the key that ends the pause.
struct ScreenDisplay {
  TextStream& console;
  Platform& platform;
};

// The display-mode pause: shows the prompt on the console and waits for one
// key; Esc is kSysopLeft.
ScreenEnd WaitForNextScreen(const ScreenDisplay& display);

// What one screen shows and the two streams that it is written to.
struct NewsScreen {
  const ScreenInput& input;
  TextStream& ascii;
  TextStream& ansi;
  // The sysop's own screen of --template, shown in place of the styles.
  const NewsTemplate* news_template = nullptr;
  // In display mode, where the pauses wait; nullptr when the screen goes to
  // the news files.
  const ScreenDisplay* display = nullptr;
};

// The three renderings of one screen, each a fixed picture drawn from the
// screen's slots.
template <class Slots>
struct ScreenRenderings {
  void (*ascii)(TextStream& out, const Slots& slots);
  void (*ansi)(TextStream& out, const Slots& slots);
  void (*at_codes)(TextStream& out, const Slots& slots);
  // Whether dialect "G" gets "@NOMORE" in front of the @-code rendering.
  bool heads_with_no_more;
};

// The order of every renderer: the ASCII rendering to the ASCII news stream,
// the pause in display mode, then the colour rendering of the dialect to the
// ANSI news stream. Esc at the pause leaves out the colour rendering.
ScreenEnd PauseInDisplayMode(const NewsScreen& screen);
void WriteNoMore(NewsScreen& screen);

template <class Slots>
ScreenEnd RenderScreen(NewsScreen& screen, const Slots& slots, const ScreenRenderings<Slots>& renderings) {
  renderings.ascii(screen.ascii, slots);
  if (PauseInDisplayMode(screen) == ScreenEnd::kSysopLeft) return ScreenEnd::kSysopLeft;
  const OutputDialect dialect = DialectOf(screen.input.dialect_letter);
  if (dialect == OutputDialect::kAnsi) {
    renderings.ansi(screen.ansi, slots);
    return ScreenEnd::kShown;
  }
  if (dialect == OutputDialect::kAtCodesWithNoMore && renderings.heads_with_no_more) WriteNoMore(screen);
  renderings.at_codes(screen.ansi, slots);
  return ScreenEnd::kShown;
}

}  // namespace xferview
