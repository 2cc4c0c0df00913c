/*
 * Looks a style up by the number stored in its entry, not by its position, so the table's order
 * carries no meaning.
 */
#include "screens/renderers.h"

namespace xferview {

namespace {

struct StyleEntry {
  int style;
  Renderer render;
};

constexpr StyleEntry kStyles[] = {
    {1, RenderStyle1}, {2, RenderStyle2}, {3, RenderStyle3}, {4, RenderStyle4},
    {5, RenderStyle5}, {6, RenderStyle6}, {7, RenderStyle7}, {8, RenderStyle8},
};

}  // namespace

Renderer RendererOfStyle(int style) {
  for (const StyleEntry& entry : kStyles) {
    if (entry.style == style) return entry.render;
  }
  return nullptr;
}

}  // namespace xferview
