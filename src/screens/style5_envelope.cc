// The Envelope: a letter envelope 54 columns wide, indented by 7. Top left
// the network and a return address, top right a postage stamp with the
// program and its version; as the addressee the caller (dialect "G", ASCII
// news file only), the BBS, the last transfer and the two counts. In colour
// the envelope is dark grey on light grey and the stamp white on red.
#include "screens/renderers.h"

namespace xferview {

namespace {

// Holds what the three writers print besides the fixed artwork and kVersionText. The Slot members
// take text composed in RenderStyle5. The const char* members point into the caller's ScreenInput,
// so that input has to stay alive and unchanged until the writers are done.
struct EnvelopeSlots {
  Slot heading;
  Slot imported;
  Slot exported;
  const char* network_name;
  const char* bbs_name;
  const char* stamp;
  // Dialect "G" puts the caller's name macro on the ASCII addressee line.
  bool addressed_to_caller;
};

// The padding is counted for 52 columns between the borders. The formats give minimum widths and
// cut nothing, so a longer value pushes the right border out: the network row is 1 + 24 + 16 + 10
// + 1 = 52, and a 26-character name would make it 54. Each print call is one write, which the
// tests count and index.
void WriteAscii(TextStream& out, const EnvelopeSlots& s) {
  XFERVIEW_PRINT(out, "       ┌────────────────────────────────────────────────────┐\n");
  XFERVIEW_PRINT(out, "       │ %-24s                ┌────────┐ │\n", s.network_name);
  XFERVIEW_PRINT(out, "       │ 1313 BBS Street                         │Xferview│ │\n");
  XFERVIEW_PRINT(out, "       │ Anytown USA   99999                     │  v%3s  │ │\n", kVersionText);
  XFERVIEW_PRINT(out, "       │                                         └────────┘ │\n");
  if (s.addressed_to_caller) {
    // The padding counts the six characters of the macro as written: 11 + 6 + 35 = 52. Both
    // branches print exactly one row, so the rows below keep their index either way.
    XFERVIEW_PRINT(out, "       │           @UNAME                                   │\n");
  } else {
    XFERVIEW_PRINT(out, "       │                                                    │\n");
  }
  XFERVIEW_PRINT(out, "       │           %-24s                 │\n", s.bbs_name);
  XFERVIEW_PRINT(out, "       │           %-40s │\n", s.heading.c_str());
  // The format asks for 16 columns but the row leaves room for 17: 11 + 16 + 17 + 8 = 52. A stamp
  // of 16 characters or fewer therefore brings the border in by one column.
  XFERVIEW_PRINT(out, "       │           Transfer was at %16s        │\n", s.stamp);
  XFERVIEW_PRINT(out, "       │           %-40s │\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "       │           %-40s │\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "       │                                                    │\n");
  XFERVIEW_PRINT(out, "       └────────────────────────────────────────────────────┘\n");
}

void WriteAnsi(TextStream& out, const EnvelopeSlots& s) {
  // The parameters apply from left to right, so the closing 0 wins and default colours remain.
  // This additional write shifts the rows: ASCII row n is write n + 1 here.
  XFERVIEW_PRINT(out, "\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m┌────────────────────────────────────────────────────┐\x1b[0m\n");
  // Bold, set by the 1 at the start of the row, stays on through the stamp because 37;41 and 30;47
  // change colours alone. It turns black into dark grey and brightens the stamp's white. The reset
  // comes before the line end so that the grey stops at the border.
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│ %-24s                \x1b[37;41m┌────────┐\x1b[30;47m │\x1b[0m\n", s.network_name);
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│ 1313 BBS Street                         \x1b[37;41m│Xferview│\x1b[30;47m │\x1b[0m\n");
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│ Anytown USA   99999                     \x1b[37;41m│  v\x1b[33m%3s\x1b[37m  │\x1b[30;47m │\x1b[0m\n", kVersionText);
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│                                         \x1b[37;41m└────────┘\x1b[30;47m │\x1b[0m\n");
  // Blank whatever addressed_to_caller says; WriteAscii alone reads that flag.
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│                                                    │\x1b[0m\n");
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│           %-24s                 │\x1b[0m\n", s.bbs_name);
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│           %-40s │\x1b[0m\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│           Transfer was at %16s        │\x1b[0m\n", s.stamp);
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│           %-40s │\x1b[0m\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│           %-40s │\x1b[0m\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m│                                                    │\x1b[0m\n");
  XFERVIEW_PRINT(out, "       \x1b[30;47;1m└────────────────────────────────────────────────────┘\x1b[0m\n");
}

void WriteAtCodes(TextStream& out, const EnvelopeSlots& s) {
  XFERVIEW_PRINT(out, "@X07\n");
  XFERVIEW_PRINT(out, "       @X78┌────────────────────────────────────────────────────┐@X07\n");
  XFERVIEW_PRINT(out, "       @X78│ %-24s                @X4F┌────────┐@X78 │@X07\n", s.network_name);
  XFERVIEW_PRINT(out, "       @X78│ 1313 BBS Street                         @X4F│Xferview│@X78 │@X07\n");
  // An @X code carries background and foreground as two hex digits, so it replaces the whole
  // colour. The second @X4F is needed to bring back white on red after the yellow version number.
  XFERVIEW_PRINT(out, "       @X78│ Anytown USA   99999                     @X4F│  v@X4E%3s@X4F  │@X78 │@X07\n", kVersionText);
  XFERVIEW_PRINT(out, "       @X78│                                         @X4F└────────┘@X78 │@X07\n");
  XFERVIEW_PRINT(out, "       @X78│                                                    │@X07\n");
  XFERVIEW_PRINT(out, "       @X78│           %-24s                 │@X07\n", s.bbs_name);
  XFERVIEW_PRINT(out, "       @X78│           %-40s │@X07\n", s.heading.c_str());
  XFERVIEW_PRINT(out, "       @X78│           Transfer was at %16s        │@X07\n", s.stamp);
  XFERVIEW_PRINT(out, "       @X78│           %-40s │@X07\n", s.imported.c_str());
  XFERVIEW_PRINT(out, "       @X78│           %-40s │@X07\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "       @X78│                                                    │@X07\n");
  XFERVIEW_PRINT(out, "       @X78└────────────────────────────────────────────────────┘@X07\n");
}

// The three writers share one signature, so swapping two of them would still compile; their order
// here decides which text each kind of output gets.
constexpr ScreenRenderings<EnvelopeSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes, /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle5(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  EnvelopeSlots slots;
  // Reads on into the next row's "Transfer was at". The fixed part takes 16 characters, which
  // leaves 24 of the 40 columns for the network name.
  FormatSlot(slots.heading, "Last Successful %s", input.network_name.c_str());
  FormatSlot(slots.imported, "%d messages were imported", input.imported_count);
  FormatSlot(slots.exported, "%d messages were exported", input.exported_count);
  slots.network_name = input.network_name.c_str();
  slots.bbs_name = input.bbs_name.c_str();
  slots.stamp = input.transfer_stamp.c_str();
  // Tests the decoded dialect, not the letter, so the exact comparison in DialectOf decides: 'G'
  // sets the flag and 'g' does not.
  slots.addressed_to_caller = DialectOf(input.dialect_letter) == OutputDialect::kAtCodesWithNoMore;
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
