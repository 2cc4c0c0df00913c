// The Crossbar: a double-line box from column 16 to column 61, crossed on
// its third and fifth lines by a double bar that runs across nearly the
// whole width. In colour the box is bright yellow on blue, the two bars and
// the stamp line between them are blue out to column 77, and the stamp is
// bright white on red.
#include "screens/renderers.h"

namespace xferview {

namespace {

constexpr int kSlotWidth = 40;

struct CrossbarSlots {
  Slot heading;
  Slot imported;
  Slot exported;
  const char* stamp;
};

void WriteAscii(TextStream& out, const CrossbarSlots& s) {
  XFERVIEW_PRINT(out, "               ╔════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "               ║  %-40s  ║\n", s.heading.c_str());
  XFERVIEW_PRINT(out, " ══════════════╣               Transfer was at              ╠════════════════\n");
  XFERVIEW_PRINT(out, "               ║              %16s             ║\n", s.stamp);
  XFERVIEW_PRINT(out, " ══════════════╣  %-40s  ╠════════════════\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "               ║  %-40s  ║\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "               ╚═══════════════════════════════Xferview v%3s╝\n", kVersionText);
}

// The bars begin in column 1 and the stamp line is blue to column 77; the
// box lines keep their 15 leading spaces in the normal colours.
void WriteAnsi(TextStream& out, const CrossbarSlots& s) {
  XFERVIEW_PRINT(out, "\x1b[37;40;0m");
  XFERVIEW_PRINT(out, "               \x1b[33;44;1m╔════════════════════════════════════════════╗\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "               \x1b[33;44;1m║  %-40s  ║\x1b[37;40;0m\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "\x1b[33;44;1m═══════════════╣              Transfer was at               ╠════════════════\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "\x1b[33;44;1m               ║             \x1b[37;41m%16s\x1b[33;44m              ║                \x1b[37;40;0m\n", s.stamp);
  XFERVIEW_PRINT(out, "\x1b[33;44;1m═══════════════╣  %-40s  ╠════════════════\x1b[37;40;0m\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "               \x1b[33;44;1m║  %-40s  ║\x1b[37;40;0m\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "               \x1b[33;44;1m╚══════════════════════════════ Xferview v%3s╝\x1b[37;40;0m\n", kVersionText);
}

void WriteAtCodes(TextStream& out, const CrossbarSlots& s) {
  XFERVIEW_PRINT(out, "@X07");
  XFERVIEW_PRINT(out, "               @X1E╔════════════════════════════════════════════╗@X07\n");
  XFERVIEW_PRINT(out, "               @X1E║  %-40s  ║@X07\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "@X1E═══════════════╣              Transfer was at               ╠════════════════@X07\n");
  XFERVIEW_PRINT(out, "@X1E               ║             @X4F%16s@X1E              ║                @X07\n", s.stamp);
  XFERVIEW_PRINT(out, "@X1E═══════════════╣  %-40s  ╠════════════════@X07\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "               @X1E║  %-40s  ║@X07\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "               @X1E╚══════════════════════════════ Xferview v%3s╝@X07\n", kVersionText);
}

constexpr ScreenRenderings<CrossbarSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes, /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle2(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  CrossbarSlots slots;
  CentreFormatted(slots.heading, kSlotWidth, "Last Successful %s", input.network_name.c_str());
  CentreFormatted(slots.imported, kSlotWidth, "%d messages were imported", input.imported_count);
  CentreFormatted(slots.exported, kSlotWidth, "%d messages were exported", input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
