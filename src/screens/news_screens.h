// The news screens: the bulletin that callers see after a mail exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "base/failure.h"
#include "platform/platform.h"
#include "report/day_figures.h"
#include "screens/news_screen.h"
#include "screens/news_template.h"
#include "text/text_stream.h"

namespace xferview {

// Where WriteNewsFiles writes today's screen. The paths last while the
// files are written.
struct NewsFiles {
  const char* ascii_path;
  const char* ansi_path;
  const char* page_path = nullptr;  // the web page of --html; nullptr: none
  // The network's last days (oldest first) for the page's chart; nullptr
  // or none: no chart.
  const std::vector<DayFigures>* chart_days = nullptr;
  const char* utf8_path = nullptr;  // the UTF-8 bulletin of --utf8; nullptr: none
};

// Writes today's screen into the ASCII and the ANSI news file, and into the
// UTF-8 bulletin and the web page when they are asked for. Fails with error
// 4 or 5 when a news file cannot be created, written, synced, closed or
// renamed in, with 25 for the UTF-8 bulletin (which is committed with the
// news files: when it fails, both keep their old content) and with 17 for
// the page; the files are replaced whole, so callers never see a
// half-written bulletin. A template, when given, is the screen in place of
// the styles.
Failure WriteNewsFiles(Platform& platform, const ScreenInput& input, const NewsFiles& files,
                       const NewsTemplate* news_template = nullptr);

// A commit of the news files that a killed run cut short between the
// renames (a new ASCII file beside the old ANSI file) is completed, before
// the run does anything else with them; error 4 when that fails.
Failure FinishInterruptedNewsCommit(Platform& platform, const NewsFiles& files);

// Display mode: shows today's screen (all eight styles for screen number 0)
// on the console, with a pause after each rendering. kSysopLeft when Esc was
// pressed at a pause, after which nothing more is shown.
ScreenEnd ShowNewsScreens(Platform& platform, TextStream& console, const ScreenInput& input,
                          const NewsTemplate* news_template = nullptr);

// The style of today's weekday; in display mode all eight in turn.
ScreenEnd ChooseDailyStyle(NewsScreen& screen);

// The style number whose renderer ShowStyle asks for: above 8 minus 8 once,
// then the excluded screen gives 8. A number without a renderer of its own
// (0, negative, 9 and above) is shown as the Banner.
int StyleToShow(const ScreenInput& input, std::int16_t style);

// Renders the style of StyleToShow; a log of type I always gives the
// publications screen.
ScreenEnd ShowStyle(NewsScreen& screen, std::int16_t style);

}  // namespace xferview
