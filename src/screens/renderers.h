// The renderers of the news screens, one file each, all of one signature:
// each builds its text slots and writes its ASCII rendering and then its
// colour rendering through RenderScreen.
#pragma once

#include "screens/news_screen.h"

namespace xferview {

void RenderStyle1(NewsScreen& screen);  // the Banner
void RenderStyle2(NewsScreen& screen);  // the Crossbar
void RenderStyle3(NewsScreen& screen);  // the Arrow Link
void RenderStyle4(NewsScreen& screen);  // the Memo
void RenderStyle5(NewsScreen& screen);  // the Envelope
void RenderStyle6(NewsScreen& screen);  // the Plaque
void RenderStyle7(NewsScreen& screen);  // Quality Mail
void RenderStyle8(NewsScreen& screen);  // the Notice Board
void RenderPublicationsScreen(NewsScreen& screen);  // for a log of type I

// The renderer of a style number, 1 to 8; nullptr for any other number.
using Renderer = void (*)(NewsScreen& screen);
Renderer RendererOfStyle(int style);

}  // namespace xferview
