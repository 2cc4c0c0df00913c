// The Plaque: a double-line frame 61 columns wide, indented by 8, with six
// centred lines: the BBS, its membership of the network, "Our", the last
// transfer with the stamp, and the two counts.
//
// The ANSI rendering does not write line by line: it clears the screen and
// places the cursor to paint a blue panel with a black drop shadow on a cyan
// field. The shadow is the cells it never paints after the clear: "ESC[2C"
// steps over columns 69 and 70 of rows 4 to 15 and "ESC[61C" over columns
// 10 to 70 of row 16. The @-code rendering, which cannot place the cursor,
// paints a like panel from runs of characters laid out by the wrap at
// column 80 alone.
#include "screens/renderers.h"

namespace xferview {

namespace {

struct PlaqueSlots {
  Slot name;
  Slot member;
  Slot heading;
  Slot counts;
  const char* stamp;
};

void WriteAscii(TextStream& out, const PlaqueSlots& s) {
  XFERVIEW_PRINT(out, "        ╔═══════════════════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "        ║                                                           ║\n");
  XFERVIEW_PRINT(out, "        ║                %-28s               ║\n", s.name.c_str());
  XFERVIEW_PRINT(out, "        ║                                                           ║\n");
  XFERVIEW_PRINT(out, "        ║     %-49s     ║\n", s.member.c_str());
  XFERVIEW_PRINT(out, "        ║                                                           ║\n");
  XFERVIEW_PRINT(out, "        ║                            Our                            ║\n");
  XFERVIEW_PRINT(out, "        ║                                                           ║\n");
  XFERVIEW_PRINT(out, "        ║ %-56s  ║\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "        ║                     %-16s                     ║\n", s.stamp);
  XFERVIEW_PRINT(out, "        ║ %-56s  ║\n", s.counts.c_str());
  XFERVIEW_PRINT(out, "        ║                                                           ║\n");
  XFERVIEW_PRINT(out, "        ╚═══════════════════════════════════════════════════════════╝\n");
}

// One write per step of the painting, none with a line end; each comment
// gives the cells it paints (row: columns).
void WriteAnsi(TextStream& out, const PlaqueSlots& s) {
  // 1: 1-80 cyan, after a clear to black.
  XFERVIEW_PRINT(out, "\x1b[40m\x1b[2J\x1b[46m                                                                                ");
  // 2: 1-80 cyan; 3: 1-7 cyan.
  XFERVIEW_PRINT(out, "\x1b[2;1H                                                                                       ");
  // 3: 1-7 cyan, 8-56 blue.
  XFERVIEW_PRINT(out, "\x1b[3;1H       \x1b[44m                                                 \x1b[40m\x1b[s");
  // 3: 57-68 blue, 69-80 cyan; 4: 1-7 cyan, 8-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[u\x1b[44m            \x1b[46m            \x1b[4;1H       \x1b[44m                                                             \x1b[2C\x1b[46m          ");
  // 5 to 7: 1-7 cyan, 8-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[5;1H       \x1b[44m                 \x1b[0;1;31;44m%-28s                \x1b[2C\x1b[46m          \x1b[40m", s.name.c_str());
  XFERVIEW_PRINT(out, "\x1b[46m\x1b[6;1H       \x1b[44m                                                             \x1b[2C\x1b[46m          ");
  XFERVIEW_PRINT(out, "\x1b[7;1H       \x1b[44m      %-49s      \x1b[2C\x1b[46m          ", s.member.c_str());
  // 8: 1-7 cyan, 8-35 blue; then 36-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[8;1H       \x1b[44m                            \x1b[40m\x1b[s");
  XFERVIEW_PRINT(out, "\x1b[u\x1b[44m                                 \x1b[2C\x1b[46m          ");
  // 9: 1-7 cyan, 8-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[9;1H       \x1b[44m                             Our                             \x1b[2C\x1b[46m          ");
  // 10: 1-7 cyan, 8-68 blue; then 71-80 cyan; 11: 1-7 cyan, 8-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[10;1H       \x1b[44m                                                             \x1b[2C\x1b[46m\x1b[40m\x1b[s");
  XFERVIEW_PRINT(out, "\x1b[u\x1b[46m          \x1b[11;1H       \x1b[44m  \x1b[33m%-56s   \x1b[2C\x1b[46m          ", s.heading.c_str());
  // 12 to 14: 1-7 cyan, 8-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[12;1H       \x1b[44m                      %-16s                      \x1b[2C\x1b[46m          ", s.stamp);
  XFERVIEW_PRINT(out, "\x1b[13;1H       \x1b[44m  %-56s   \x1b[2C\x1b[46m          ", s.counts.c_str());
  XFERVIEW_PRINT(out, "\x1b[14;1H       \x1b[44m                                                             \x1b[2C\x1b[46m          ");
  // 15: 1-7 cyan, 8-55 blue; then 56-68 blue, 71-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[15;1H       \x1b[44m                                                \x1b[40m\x1b[s");
  XFERVIEW_PRINT(out, "\x1b[u\x1b[44m             \x1b[2C\x1b[46m          ");
  // 16: 1-9 cyan, 71-80 cyan; 17 and 18: 1-80 cyan.
  XFERVIEW_PRINT(out, "\x1b[16;1H         \x1b[61C          ");
  XFERVIEW_PRINT(out, "\x1b[17;1H                                                                                ");
  XFERVIEW_PRINT(out, "\x1b[18;1H                                                                                \x1b[0m");
}

// Two empty rows, then runs that wrap at column 80: writes 2, 3, 17 and 18
// are 78, 79, 81 and 82 characters long, all others 80.
void WriteAtCodes(TextStream& out, const PlaqueSlots& s) {
  XFERVIEW_PRINT(out, "@X07\n\n@X37                                                                                ");
  XFERVIEW_PRINT(out, "                                                                              ");
  XFERVIEW_PRINT(out, "      @X17                                                                   @X37      ");
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X17                   @X1C%-28s                    @X07  @X37    ", s.name.c_str());
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X17        %-49s          @X07  @X37    ", s.member.c_str());
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X17                               Our                                 @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X1E    %-56s       @X07  @X37    ", s.heading.c_str());
  XFERVIEW_PRINT(out, "       @X17                        %-16s                          @X07  @X37    ", s.stamp);
  XFERVIEW_PRINT(out, "       @X17    %-56s       @X07  @X37    ", s.counts.c_str());
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "       @X17                                                                   @X07  @X37    ");
  XFERVIEW_PRINT(out, "        @X07                                                                    @X37    ");
  XFERVIEW_PRINT(out, "                                                                                 ");
  XFERVIEW_PRINT(out, "                                                                                  @X07");
}

constexpr ScreenRenderings<PlaqueSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes, /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle6(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  PlaqueSlots slots;
  CentreFormatted(slots.name, 28, "%s", input.bbs_name.c_str());
  CentreFormatted(slots.member, 49, "Is a proud member of the %s", input.network_name.c_str());
  CentreFormatted(slots.heading, 56, "Last Successful %s Transfer was at", input.network_name.c_str());
  CentreFormatted(slots.counts, 56, "with %d messages imported and %d messages exported", input.imported_count,
                  input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
