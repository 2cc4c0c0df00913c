// The Banner: the network's last transfer, the stamp and the two counts,
// each centred, between two long double rules. In colour the whole block is
// bright yellow on blue, one column wider than the ASCII rules.
#include "screens/renderers.h"

namespace xferview {

namespace {

struct BannerSlots {
  Slot heading;
  Slot counts;
  // Borrowed from the screen's input, not copied: the input must stay alive and unchanged until
  // RenderScreen has returned.
  const char* stamp;
};

void WriteAscii(TextStream& out, const BannerSlots& s) {
  XFERVIEW_PRINT(out, "═════════════════════════════════════════════════════════════════════════════\n");
  XFERVIEW_PRINT(out, "         %-56s        \n", s.heading.c_str());
  // 16 is a minimum, not a limit: a 17-character stamp prints whole, and the row takes 29 + 17 =
  // 46 columns.
  XFERVIEW_PRINT(out, "                             %16s\n", s.stamp);
  XFERVIEW_PRINT(out, "         %-56s        \n", s.counts.c_str());
  XFERVIEW_PRINT(out, "═══════════════════════════════════════════════════════════════ Xferview v%3s\n", kVersionText);
}

// Each row returns to the normal colours before its line end, so that the blue doesn't run on past
// column 78. The first write sets those colours alone and, having no line end, adds no row.
void WriteAnsi(TextStream& out, const BannerSlots& s) {
  XFERVIEW_PRINT(out, "\x1b[37;40;0m");
  XFERVIEW_PRINT(out, "\x1b[33;44;1m══════════════════════════════════════════════════════════════════════════════\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "\x1b[33;44;1m         %-56s             \x1b[37;40;0m\n", s.heading.c_str());
  // The 32 closing spaces count on a 17-character stamp: 29 + 17 + 32 = 78, as wide as the rules.
  XFERVIEW_PRINT(out, "\x1b[33;44;1m                             %16s                                \x1b[37;40;0m\n", s.stamp);
  XFERVIEW_PRINT(out, "\x1b[33;44;1m         %-56s             \x1b[37;40;0m\n", s.counts.c_str());
  XFERVIEW_PRINT(out, "\x1b[33;44;1m════════════════════════════════════════════════════════════════ Xferview v%3s\x1b[37;40;0m\n", kVersionText);
}

// The rows of WriteAnsi with @X codes, background digit first: 1E is yellow on blue. A change of
// text or spacing belongs in both.
void WriteAtCodes(TextStream& out, const BannerSlots& s) {
  XFERVIEW_PRINT(out, "@X07");
  XFERVIEW_PRINT(out, "@X1E══════════════════════════════════════════════════════════════════════════════@X07\n");
  XFERVIEW_PRINT(out, "@X1E         %-56s             @X07\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "@X1E                             %16s                                @X07\n", s.stamp);
  XFERVIEW_PRINT(out, "@X1E         %-56s             @X07\n", s.counts.c_str());
  XFERVIEW_PRINT(out, "@X1E════════════════════════════════════════════════════════════════ Xferview v%3s@X07\n", kVersionText);
}

constexpr ScreenRenderings<BannerSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes, /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle1(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  BannerSlots slots;
  CentreFormatted(slots.heading, 57, "Last Successful %s Transfer was at", input.network_name.c_str());
  // Counts of 9 and 17 give 54 characters, so one leading space. The %-56s of the writers pads but
  // doesn't cut: six digits in all make 57 characters and widen the row by one.
  CentreFormatted(slots.counts, 57, "%d messages were imported and %d messages were exported", input.imported_count,
                  input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
