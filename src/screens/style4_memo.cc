// The Memo: a memo sheet with punched margins and the title MEMO, holding
// the transfer in FROM, TO, WHEN and RE fields, in a wider base drawn like a
// printer whose panel shows the version and two lights. In colour the sheet
// is one column narrower, dark grey on light grey; the base is bright white
// on black, the panel yellow on blue with a blinking green and a red light.
#include "screens/renderers.h"

namespace xferview {

namespace {

// What the three renderings share: borrowed texts, one composed line and two raw counts. The
// pointers lead into the screen's input, so that input must stay alive and unchanged until the
// rendering is done.
struct MemoSlots {
  const char* network_name;
  const char* bbs_name;
  const char* stamp;
  Slot subject;
  // Sixteen bits bound the printed length: -32768 has six characters and just fills "%6d", so no
  // count can push the right margin out.
  std::int16_t imported_count;
  std::int16_t exported_count;
  // The @-code sheet of dialect "G" names the caller through the board's
  // @UNAME and @MREAD macros.
  OutputDialect dialect;
};

// Every sheet line is 68 columns: four spaces, two margins of three and 58 inner columns. The
// field widths are minimums that pad but never cut, so a longer text moves the right margin. For
// FROM the sum is 7 + 24 + 27 = 58.
void WriteAscii(TextStream& out, const MemoSlots& s) {
  XFERVIEW_PRINT(out, "    ┌─┬──────────────────────────────────────────────────────────┬─┐\n");
  XFERVIEW_PRINT(out, "    │o│                          MEMO                            │o│\n");
  XFERVIEW_PRINT(out, "    │o│                                                          │o│\n");
  XFERVIEW_PRINT(out, "    │o│ FROM: %-24s                           │o│\n", s.network_name);
  XFERVIEW_PRINT(out, "    │o│ TO:   %-24s                           │o│\n", s.bbs_name);
  // The padding is laid out for a 17-character stamp: 7 + 17 + 34 = 58. A 16-character stamp fills
  // the field exactly and leaves this line one column short, at 67.
  XFERVIEW_PRINT(out, "    │o│ WHEN: %16s                                  │o│\n", s.stamp);
  XFERVIEW_PRINT(out, "    │o│                                                          │o│\n");
  XFERVIEW_PRINT(out, "    │o│ RE: %-49s    │o│\n", s.subject.c_str());
  XFERVIEW_PRINT(out, "    │o│     %6d messages were imported.                       │o│\n", s.imported_count);
  XFERVIEW_PRINT(out, "    │o│     %6d messages were exported.                       │o│\n", s.exported_count);
  XFERVIEW_PRINT(out, "    │o│                                                          │o│\n");
  XFERVIEW_PRINT(out, "┌───┴─┴──────────────────────────────────────────────────────────┴─┴───┐\n");
  XFERVIEW_PRINT(out, "│                                                ┌─────────────────┐   │\n");
  // A three-character version puts the panel's left edge in column 50, under the corner drawn
  // above; a longer one would shift the rest of the line right.
  XFERVIEW_PRINT(out, "│  XFERVIEW v%3s                                 │   █        ▒    │   │\n", kVersionText);
  XFERVIEW_PRINT(out, "│                                                │ online   draft  │   │\n");
  XFERVIEW_PRINT(out, "│                                                └─────────────────┘   │\n");
}

// Same fields as the ASCII sheet, but 57 inner columns, so each padding differs by one. Each sheet
// line switches its colours on after the four leading spaces and back before the newline, which
// keeps the grey inside the sheet's edges.
void WriteAnsi(TextStream& out, const MemoSlots& s) {
  XFERVIEW_PRINT(out, "\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m┌─┬─────────────────────────────────────────────────────────┬─┐\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│                     MEMO                                │o│\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│                                                         │o│\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│ FROM: %-24s                          │o│\x1b[37;40;0m\n", s.network_name);
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│ TO:   %-24s                          │o│\x1b[37;40;0m\n", s.bbs_name);
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│ WHEN: %16s                                 │o│\x1b[37;40;0m\n", s.stamp);
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│                                                         │o│\x1b[37;40;0m\n");
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│ RE: %-49s   │o│\x1b[37;40;0m\n", s.subject.c_str());
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│     %6d messages were imported.                      │o│\x1b[37;40;0m\n", s.imported_count);
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│     %6d messages were exported.                      │o│\x1b[37;40;0m\n", s.exported_count);
  XFERVIEW_PRINT(out, "    \x1b[30;47;1m│o│                                                         │o│\x1b[37;40;0m\n");
  // Four dashes close this edge where the ASCII one has three, keeping the base 72 columns wide
  // over the narrower sheet. The bright white set here carries on through the following lines,
  // which do not set it again at their start.
  XFERVIEW_PRINT(out, "\x1b[37;40;1m┌───┴─┴─────────────────────────────────────────────────────────┴─┴────┐\n");
  XFERVIEW_PRINT(out, "│                                                \x1b[33;44m┌─────────────────┐\x1b[37;40m   │\n");
  // The panel's "33;44" relies on the bold still in force from the top of the base. Blinking can
  // only be ended here by the full reset, which also drops bold and the blue background, so all
  // three attributes are restated after the green light. The red light then changes the foreground
  // alone.
  XFERVIEW_PRINT(out, "│  \x1b[34mXFERVIEW v%3s\x1b[37m                                 \x1b[33;44m│   \x1b[0m\x1b[32;5m█\x1b[0m\x1b[33;44;1m        \x1b[31m▒\x1b[33m    │\x1b[37;40m   │\n", kVersionText);
  XFERVIEW_PRINT(out, "│                                                \x1b[33;44m│ online   draft  │\x1b[37;40m   │\n");
  // The closing reset ends the colours that have run since the top of the base, so they do not
  // spill into whatever is printed next.
  XFERVIEW_PRINT(out, "│                                                \x1b[33;44m└─────────────────┘\x1b[37;40m   │\x1b[0m\n");
}

// One sheet line taller than the ANSI sheet: the two macro lines for dialect
// "G", one more empty line for any other letter.
void WriteAtCodes(TextStream& out, const MemoSlots& s) {
  XFERVIEW_PRINT(out, "@X07\n");
  XFERVIEW_PRINT(out, "    @X78┌─┬─────────────────────────────────────────────────────────┬─┐@X07\n");
  XFERVIEW_PRINT(out, "    @X78│o│                     MEMO                                │o│@X07\n");
  XFERVIEW_PRINT(out, "    @X78│o│                                                         │o│@X07\n");
  XFERVIEW_PRINT(out, "    @X78│o│ FROM: %-24s                          │o│@X07\n", s.network_name);
  XFERVIEW_PRINT(out, "    @X78│o│ TO:   %-24s                          │o│@X07\n", s.bbs_name);
  XFERVIEW_PRINT(out, "    @X78│o│ WHEN: %16s                                 │o│@X07\n", s.stamp);
  XFERVIEW_PRINT(out, "    @X78│o│                                                         │o│@X07\n");
  XFERVIEW_PRINT(out, "    @X78│o│ RE: %-49s   │o│@X07\n", s.subject.c_str());
  XFERVIEW_PRINT(out, "    @X78│o│     %6d messages were imported.                      │o│@X07\n", s.imported_count);
  XFERVIEW_PRINT(out, "    @X78│o│     %6d messages were exported.                      │o│@X07\n", s.exported_count);
  XFERVIEW_PRINT(out, "    @X78│o│                                                         │o│@X07\n");
  // Only this dialect gets the macros; a lower-case "g" takes the other branch. The sheet is thus
  // 13 lines for "G" and 12 otherwise, before the base.
  if (s.dialect == OutputDialect::kAtCodesWithNoMore) {
    // The padding counts the macro as written: 30 characters and 27 spaces make 57. Once the board
    // expands it, the right margin moves by the difference in length.
    XFERVIEW_PRINT(out, "    @X78│o│ It has been noted that @UNAME                           │o│@X07\n");
    XFERVIEW_PRINT(out, "    @X78│o│ has only read @MREADmessages                            │o│@X07\n");
  } else {
    XFERVIEW_PRINT(out, "    @X78│o│                                                         │o│@X07\n");
  }
  XFERVIEW_PRINT(out, "@X0F┌───┴─┴─────────────────────────────────────────────────────────┴─┴────┐\n");
  XFERVIEW_PRINT(out, "│                                                @X1E┌─────────────────┐@X0F   │\n");
  // An @X code sets background and foreground together, so no reset is needed around the lights,
  // unlike in the ANSI line. The high bit of the first digit makes the green light blink: 9 is
  // blue, 1, plus 8.
  XFERVIEW_PRINT(out, "│  @X09XFERVIEW v%3s@X0F                                 @X1E│   @X9A█@X1E        @X1C▒@X1E    │@X0F   │\n", kVersionText);
  XFERVIEW_PRINT(out, "│                                                @X1E│ online   draft  │@X0F   │\n");
  XFERVIEW_PRINT(out, "│                                                @X1E└─────────────────┘@X0F   │@X07\n");
}

// The order matters: ASCII, ANSI, @-codes. The flag puts "@NOMORE" directly before the first
// "@X07" for dialect "G".
constexpr ScreenRenderings<MemoSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes, /*heads_with_no_more=*/true};

}  // namespace

ScreenEnd RenderStyle4(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  // The pointers, counts and dialect have no initialisers, so each must be set before the slots
  // are handed to RenderScreen.
  MemoSlots slots;
  slots.network_name = input.network_name.c_str();
  slots.bbs_name = input.bbs_name.c_str();
  slots.stamp = input.transfer_stamp.c_str();
  // Not centred: a 24-character network name fills the "%-49s" field.
  slots.subject.Assign("Last Successful ");
  // The pieces must be added in this order after the Assign: 16 characters, up to 24 of name, then
  // 9, which makes 49.
  slots.subject.Append(input.network_name.view());
  slots.subject.Append(" Transfer");
  slots.imported_count = input.imported_count;
  slots.exported_count = input.exported_count;
  // Read only by the @-code rendering, to choose between the macro lines and the empty one.
  slots.dialect = DialectOf(input.dialect_letter);
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
