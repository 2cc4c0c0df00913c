// The renderers of the news screens, one file each, all of one signature:
// each builds its text slots and writes its ASCII rendering and then its
// colour rendering through RenderScreen, and tells whether the sysop left
// at its pause.
#pragma once

#include "base/version.h"  // every screen shows the program's version
#include "screens/news_screen.h"

namespace xferview {

ScreenEnd RenderStyle1(NewsScreen& screen);              // the Banner
ScreenEnd RenderStyle2(NewsScreen& screen);              // the Crossbar
ScreenEnd RenderStyle3(NewsScreen& screen);              // the Arrow Link
ScreenEnd RenderStyle4(NewsScreen& screen);              // the Memo
ScreenEnd RenderStyle5(NewsScreen& screen);              // the Envelope
ScreenEnd RenderStyle6(NewsScreen& screen);              // the Plaque
ScreenEnd RenderStyle7(NewsScreen& screen);              // Quality Mail
ScreenEnd RenderStyle8(NewsScreen& screen);              // the Notice Board
ScreenEnd RenderPublicationsScreen(NewsScreen& screen);  // for a log of type I

// The renderer of a style number, 1 to 8; nullptr for any other number.
using Renderer = ScreenEnd (*)(NewsScreen& screen);
Renderer RendererOfStyle(int style);

}  // namespace xferview
