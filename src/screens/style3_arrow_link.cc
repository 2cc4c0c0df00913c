// The Arrow Link: the network name and the BBS name over two small boxes at
// the left and right edge, joined by an arrow line pointing right (">"
// heads) and one pointing left ("<" heads). Each box stands on a pair of
// posts that run down the screen with the transfer between them; the version
// stands under the right post. In colour everything is bright white on
// black, the BBS name blue, and every other arrowhead blinks red.
#include "screens/renderers.h"

namespace xferview {

namespace {

constexpr int kSlotWidth = 40;

struct ArrowLinkSlots {
  const char* network_name;
  const char* bbs_name;
  Slot heading;
  Slot imported;
  Slot exported;
  const char* stamp;
};

void WriteAscii(TextStream& out, const ArrowLinkSlots& s) {
  XFERVIEW_PRINT(out, "  %-24s                     %24s\n", s.network_name, s.bbs_name);
  XFERVIEW_PRINT(out, "  ┌──────┐─────>─────────>────────>──────────>──────────>────┌──────┐\n");
  XFERVIEW_PRINT(out, "  └──┬┬──┘──<───────<────────<──────────<───────────<────────└──┬┬──┘\n");
  XFERVIEW_PRINT(out, "     ││                                                         ││\n");
  XFERVIEW_PRINT(out, "     ││         %-40s        ││\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "     ││                     Transfer was at                     ││\n");
  XFERVIEW_PRINT(out, "     ││                    %16s                    ││\n", s.stamp);
  XFERVIEW_PRINT(out, "     ││         %-40s        ││\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "     ││         %-40s        ││\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "     └┘                                                         └┘\n\n");
  XFERVIEW_PRINT(out, "                                                            Xferview v%3s\n", kVersionText);
}

// The posts of both colour renderings hold no colour sequence. The heading
// stands one column further left than in the ASCII rendering.
void WriteColourPosts(TextStream& out, const ArrowLinkSlots& s) {
  XFERVIEW_PRINT(out, "     ││                                                         ││\n");
  XFERVIEW_PRINT(out, "     ││        %-40s         ││\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "     ││                     Transfer was at                     ││\n");
  XFERVIEW_PRINT(out, "     ││                    %16s                    ││\n", s.stamp);
  XFERVIEW_PRINT(out, "     ││         %-40s        ││\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "     ││         %-40s        ││\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "     └┘                                                         └┘\n\n");
}

// Bright white on black from the first row to the last; the first, third and
// fifth head of each arrow line blink red.
void WriteAnsi(TextStream& out, const ArrowLinkSlots& s) {
  XFERVIEW_PRINT(out, "\x1b[37;40;1m  %-24s                    \x1b[34m%24s\x1b[37m\n", s.network_name, s.bbs_name);
  XFERVIEW_PRINT(out, "  ┌──────┐─────\x1b[31;40;5m>\x1b[0m\x1b[37;40;1m─────────>────────\x1b[31;40;5m>\x1b[0m\x1b[37;40;1m──────────>──────────\x1b[31;40;5m>\x1b[0m\x1b[37;40;1m────┌──────┐\n");
  XFERVIEW_PRINT(out, "  └──┬┬──┘──\x1b[31;40;5m<\x1b[0m\x1b[37;40;1m───────<────────\x1b[31;40;5m<\x1b[0m\x1b[37;40;1m──────────<───────────\x1b[31;40;5m<\x1b[0m\x1b[37;40;1m────────└──┬┬──┘\n");
  WriteColourPosts(out, s);
  XFERVIEW_PRINT(out, "                                                            Xferview v%3s\x1b[37;40;0m\n", kVersionText);
}

// The ANSI rendering in @-codes, but for the BBS name, which has no colour
// of its own; the blinking heads keep the ANSI reset behind them.
void WriteAtCodes(TextStream& out, const ArrowLinkSlots& s) {
  XFERVIEW_PRINT(out, "@X0F  %-24s                    %24s\n", s.network_name, s.bbs_name);
  XFERVIEW_PRINT(out, "  ┌──────┐─────@X84>\x1b[0m@X0F─────────>────────@X84>\x1b[0m@X0F──────────>──────────@X84>\x1b[0m@X0F────┌──────┐\n");
  XFERVIEW_PRINT(out, "  └──┬┬──┘──@X84<\x1b[0m@X0F───────<────────@X84<\x1b[0m@X0F──────────<───────────@X84<\x1b[0m@X0F────────└──┬┬──┘\n");
  WriteColourPosts(out, s);
  XFERVIEW_PRINT(out, "                                                            Xferview v%3s@X07\n", kVersionText);
}

constexpr ScreenRenderings<ArrowLinkSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes,
                                                       /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle3(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  ArrowLinkSlots slots;
  slots.network_name = input.network_name.c_str();
  slots.bbs_name = input.bbs_name.c_str();
  CentreFormatted(slots.heading, kSlotWidth, "Last Successful %s", input.network_name.c_str());
  CentreFormatted(slots.imported, kSlotWidth, "%d messages were imported", input.imported_count);
  CentreFormatted(slots.exported, kSlotWidth, "%d messages were exported", input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
