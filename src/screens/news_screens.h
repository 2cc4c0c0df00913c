// The news screens: the bulletin that callers see after a mail exchange.
#pragma once

#include "screens/news_screen.h"
#include "screens/news_template.h"

namespace xferview {

// Writes today's screen into the ASCII and the ANSI news file, or in display
// mode shows it (all eight styles for screen number 0) on the console. Ends
// the run with error 4 or 5 when a news file cannot be created, written,
// synced, closed or renamed in; the files are replaced whole, so callers
// never see a half-written bulletin. A template, when given, is the screen
// in place of the styles.
void WriteNewsScreens(RunContext& run, const NewsTemplate* news_template = nullptr);

// The style of today's weekday; in display mode all eight in turn.
void ChooseDailyStyle(NewsScreen& screen);

// The style number whose renderer ShowStyle asks for: above 8 minus 8 once,
// then the excluded screen gives 8. A number without a renderer of its own
// (0, negative, 9 and above) is shown as the Banner.
int StyleToShow(const RunSettings& settings, std::int16_t style);

// Renders the style of StyleToShow; a log of type I always gives the
// publications screen.
void ShowStyle(NewsScreen& screen, std::int16_t style);

}  // namespace xferview
