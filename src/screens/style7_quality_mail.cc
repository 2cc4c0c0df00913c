// Quality Mail: a double-line frame 72 columns wide, indented by 5. The BBS
// between two arrows, "and the" between two posts, the network, the last
// transfer and the counts; the program and its version let into the bottom
// rule. Its colour renderings start on the frame's line (no line end after
// the first colours), end with "ESC[0m" after the last line end, and are
// never headed by "@NOMORE".
#include "screens/renderers.h"

namespace xferview {

namespace {

// The three Slot members hold text that already has its leading spaces for centring; the writers
// add the trailing ones through their format widths. The stamp is not copied but points into the
// ScreenInput, which must stay unchanged while a writer runs.
struct QualityMailSlots {
  Slot bbs;
  Slot network;
  Slot counts;
  const char* stamp;
};

// Seventy columns lie between the borders. The BBS row adds up as 4 + 7 + 10 + 25 + 12 + 8 + 1 + 3
// = 70, and a name longer than 25 characters would push its right border out, since the widths are
// minimums.
void WriteAscii(TextStream& out, const QualityMailSlots& s) {
  XFERVIEW_PRINT(out, "     ╔══════════════════════════════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "     ║                 Quality Electronic Mail Provided by                  ║\n");
  XFERVIEW_PRINT(out, "     ║  ε >>>>>>>          %-25s            <<<<<<<<)   ║\n", s.bbs.c_str());
  XFERVIEW_PRINT(out, "     ║ ┌┴┐                          and the                            ┌┴┐  ║\n");
  XFERVIEW_PRINT(out, "     ║ ├ ┤                 %-25s                   ├ ┤  ║\n", s.network.c_str());
  XFERVIEW_PRINT(out, "     ║ ├ ┤                                                             ├ ┤  ║\n");
  XFERVIEW_PRINT(out, "     ║                 Last Successful Mail Transfer was                    ║\n");
  // Filled exactly by a 17-character stamp, 24 + 17 + 29 = 70; a shorter one is right-aligned in
  // 16 columns and the border stands one column further left.
  XFERVIEW_PRINT(out, "     ║                        %16s                             ║\n", s.stamp);
  XFERVIEW_PRINT(out, "     ║     %-58s       ║\n", s.counts.c_str());
  // The rule is counted for a three-character version: 53 + 10 + 3 + 4 = 70. A longer one would
  // move the corner.
  XFERVIEW_PRINT(out, "     ╚═════════════════════════════════════════════════════Xferview V%3s════╝\n", kVersionText);
}

void WriteAnsi(TextStream& out, const QualityMailSlots& s) {
  // Sets bold blue for the frame. Bold is not repeated in most rows, so it has to carry over from
  // here, and every row must return to 34 before its border for the next row to start in blue.
  XFERVIEW_PRINT(out, "\x1b[0;1;34;40m");
  XFERVIEW_PRINT(out, "     ╔══════════════════════════════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "     ║                 \x1b[33mQuality Electronic Mail Provided by\x1b[34m                  ║\n");
  // Blinking, switched on by the 5 for the arrows, ends only with a reset. That is why 0;1;35
  // follows each arrow: it clears the blink and then sets bold again, without which the later
  // colours would turn dark.
  XFERVIEW_PRINT(out, "     ║  \x1b[35mε \x1b[5;31m>>>>>>>          \x1b[0;1;35m%-25s            \x1b[5;31m<<<<<<<<\x1b[0;1;35m)   \x1b[34m║\n", s.bbs.c_str());
  XFERVIEW_PRINT(out, "     ║ \x1b[35m┌┴┐                          \x1b[33mand the                            \x1b[35m┌┴┐  \x1b[34m║\n");
  XFERVIEW_PRINT(out, "     ║ \x1b[35m├ ┤                 \x1b[31m%-25s                   \x1b[35m├ ┤  \x1b[34m║\n", s.network.c_str());
  XFERVIEW_PRINT(out, "     ║ \x1b[35m├ ┤                                                             \x1b[35m├ ┤  \x1b[34m║\n");
  XFERVIEW_PRINT(out, "     ║                 \x1b[36mLast Successful Mail Transfer was                    \x1b[34m║\n");
  XFERVIEW_PRINT(out, "     ║                        \x1b[33m%16s                             \x1b[34m║\n", s.stamp);
  XFERVIEW_PRINT(out, "     ║     \x1b[33m%-58s       \x1b[34m║\n", s.counts.c_str());
  XFERVIEW_PRINT(out, "     ╚═════════════════════════════════════════════════════Xferview V%3s════╝\n\x1b[0m", kVersionText);
}

// Two ANSI sequences stand among the @-codes: the ")" of the BBS line and the
// closing return to normal colours.
void WriteAtCodes(TextStream& out, const QualityMailSlots& s) {
  XFERVIEW_PRINT(out, "@X09");
  XFERVIEW_PRINT(out, "     ╔══════════════════════════════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "     ║                 @X0EQuality Electronic Mail Provided by@X09                  ║\n");
  // The 8 in @X84 is the blink bit together with a black background. The @X09 before the border
  // sets the complete attribute, which also ends the magenta begun by the ANSI sequence.
  XFERVIEW_PRINT(out, "     ║  @X0Dε @X84>>>>>>>          @X0D%-25s            @X84<<<<<<<<\x1b[0;1;35m)   @X09║\n", s.bbs.c_str());
  XFERVIEW_PRINT(out, "     ║ @X0D┌┴┐                          @X0Eand the                            @X0D┌┴┐ @X09 ║\n");
  // @X04 is plain red because an @-code states the brightness too; in the ANSI row the same red is
  // bright, bold being still on.
  XFERVIEW_PRINT(out, "     ║ @X0D├ ┤                 @X04%-25s                   @X0D├ ┤  @X09║\n", s.network.c_str());
  XFERVIEW_PRINT(out, "     ║ @X0D├ ┤                                                             @X0D├ ┤  @X09║\n");
  XFERVIEW_PRINT(out, "     ║                 @X0BLast Successful Mail Transfer was                    @X09║\n");
  XFERVIEW_PRINT(out, "     ║                        @X0E%16s                             @X09║\n", s.stamp);
  XFERVIEW_PRINT(out, "     ║     @X0E%-58s       @X09║\n", s.counts.c_str());
  XFERVIEW_PRINT(out, "     ╚═════════════════════════════════════════════════════Xferview V%3s════╝\n\x1b[0m", kVersionText);
}

// With the flag false, the colour output begins directly with the writer's own first colours, even
// for dialect "G".
constexpr ScreenRenderings<QualityMailSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes,
                                                         /*heads_with_no_more=*/false};

}  // namespace

ScreenEnd RenderStyle7(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  QualityMailSlots slots;
  // The widths passed here must equal those in the formats of all three writers. A 22-character
  // name gets (25 - 22) / 2 = 1 space in front, and "%-25s" adds the other 2 behind.
  CentreText(slots.bbs, input.bbs_name.view(), 25);
  CentreText(slots.network, input.network_name.view(), 25);
  // The words take 46 characters, so the two counts may have 12 between them before the row grows
  // wider than 58.
  CentreFormatted(slots.counts, 58, "with %d messages imported and %d messages exported", input.imported_count,
                  input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
