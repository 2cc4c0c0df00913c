// The sysop's own screen in place of the styles: the template of
// --template, read and checked before anything is written, then filled
// with the screen's texts into both news files.
#pragma once

#include "base/failure.h"
#include "platform/platform.h"
#include "screens/news_screen.h"
#include "screens/news_template.h"

namespace xferview {

// Reads and checks the template at `path` into `news_template`. Fails with
// error 19 when the file cannot be read, and error 20 when it is refused,
// its reason telling why.
Failure LoadNewsTemplate(Platform& platform, const char* path, NewsTemplate& news_template);

// The filled template: its characters row by row to the ASCII news
// stream, the pause in display mode, then the template as drawn (dialect
// "A") or its cells with @X codes to the ANSI news stream.
ScreenEnd RenderNewsTemplate(NewsScreen& screen, const NewsTemplate& news_template);

}  // namespace xferview
