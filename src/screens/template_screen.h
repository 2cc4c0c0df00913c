// The sysop's own screen in place of the styles: the template of
// --template, read and checked before anything is written, then filled
// with the run's texts into both news files.
#pragma once

#include <memory>

#include "screens/news_screen.h"
#include "screens/news_template.h"

namespace xferview {

// Reads and checks the template of --template. Ends the run with error 19
// when the file cannot be read, and error 20, which tells why, when it is
// refused.
std::unique_ptr<NewsTemplate> LoadNewsTemplate(RunContext& run);

// The filled template: its characters row by row to the ASCII news
// stream, the pause in display mode, then the template as drawn (dialect
// "A") or its cells with @X codes to the ANSI news stream.
void RenderNewsTemplate(NewsScreen& screen, const NewsTemplate& news_template);

}  // namespace xferview
