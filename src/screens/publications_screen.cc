// The publications screen of a type I log: today's date and one centred row
// for each publication updated today, in a double-line box (ASCII) or on a
// blue panel with a black drop shadow on a cyan field (colour). The colour
// renderings paint whole 80-column rows and rely on the terminal's wrap.
#include "screens/renderers.h"

namespace xferview {

namespace {

// The columns between the two ║ borders. The blank lines and the %-70s in WriteAscii spell out the
// same width, so a change here has to be made there too.
constexpr int kAsciiRowWidth = 70;
// The columns of the blue panel: 4 of cyan before it, 2 of shadow and 5 of cyan after it make the
// 80 of a row. The colour writers repeat the number in their %-69s.
constexpr int kColourRowWidth = 69;

// What the three writers read. It owns nothing: both pointers lead into the screen's input, which
// has to stay unchanged until the rendering is done.
struct PublicationsSlots {
  const char* date_pattern;
  const FixedText<60>* rows;  // the publication list, in the order of the log
  int row_count;              // the publication count, at most the list's 99 rows
};

// Writes one row line per publication, each centred into the row slot at
// `width` just before its line is written.
template <class WriteRow>
void WriteRows(const PublicationsSlots& s, int width, WriteRow write_row) {
  // One slot serves all rows, so write_row has to use the text before it returns; the next
  // CentreText replaces it. With a row_count of 0 nothing is written, and the closing lines follow
  // the heading at once.
  Slot row;
  for (int i = 0; i < s.row_count; ++i) {
    CentreText(row, s.rows[i].view(), width);
    write_row(row);
  }
}

void WriteAscii(TextStream& out, const PublicationsSlots& s) {
  XFERVIEW_PRINT(out, "    ╔══════════════════════════════════════════════════════════════════════╗\n");
  XFERVIEW_PRINT(out, "    ║                                                                      ║\n");
  // The right border stands in line only with a date of 8 characters: 5 blanks, 59 characters with
  // 01/03/94 in them and 6 blanks make 70.
  XFERVIEW_PRINT(out, "    ║     On %s, the following publications were updated in the      ║\n", s.date_pattern);
  XFERVIEW_PRINT(out, "    ║                PAGEHALL Door for your online viewing:                ║\n");
  XFERVIEW_PRINT(out, "    ║                                                                      ║\n");
  // A name of 20 characters gets 25 blanks in front, and %-70s fills the row up to the border. It
  // pads but never cuts, so the centred text must not be longer than 70.
  WriteRows(s, kAsciiRowWidth, [&out](const Slot& row) { XFERVIEW_PRINT(out, "    ║%-70s║\n", row.c_str()); });
  XFERVIEW_PRINT(out, "    ║                                                                      ║\n");
  XFERVIEW_PRINT(out, "    ╚═════════════════════════════════════════════════════════Xferview v%3s╝\n", kVersionText);
}

// No row ends in a line end, so a row one column short or long would shift the rows below it. Each
// panel row sets cyan again at its end, because the next one starts with blanks that set no colour
// themselves.
void WriteAnsi(TextStream& out, const PublicationsSlots& s) {
  // Black is set before the clear because many terminals erase with the background in force; cyan
  // then starts the field.
  XFERVIEW_PRINT(out, "\x1b[40m\x1b[2J\x1b[46m                                                                                ");
  XFERVIEW_PRINT(out, "                                                                                ");
  // The top row of the panel ends in 7 cyan columns: the shadow at its side starts one row lower.
  XFERVIEW_PRINT(out, "    \x1b[44m                                                                     \x1b[46m       ");
  XFERVIEW_PRINT(out, "    \x1b[44m     On %s, the following publications were updated in the     \x1b[40m  \x1b[46m     ", s.date_pattern);
  XFERVIEW_PRINT(out, "    \x1b[44m                PAGEHALL Door for your online viewing:               \x1b[40m  \x1b[46m     ");
  XFERVIEW_PRINT(out, "    \x1b[44m                                                                     \x1b[40m  \x1b[46m     ");
  WriteRows(s, kColourRowWidth,
            [&out](const Slot& row) { XFERVIEW_PRINT(out, "    \x1b[44m%-69s\x1b[40m  \x1b[46m     ", row.c_str()); });
  XFERVIEW_PRINT(out, "    \x1b[44m                                                                     \x1b[40m  \x1b[46m     ");
  XFERVIEW_PRINT(out, "    \x1b[44m                                                       Xferview v%3s \x1b[40m  \x1b[46m     ", kVersionText);
  // The lower edge of the shadow starts two columns right of the panel and ends under the shadow
  // at its side: 6 + 69 + 5 = 80.
  XFERVIEW_PRINT(out, "      \x1b[40m                                                                     \x1b[46m     ");
  XFERVIEW_PRINT(out, "                                                                                ");
  XFERVIEW_PRINT(out, "                                                                                \x1b[0m");
}

// Paints the same cells as WriteAnsi, with a background and a foreground digit in each @X code: 17
// is on blue, 37 on cyan, 07 on black. There is no clear here, only two line ends before the
// field. A change to the layout has to be made in both writers.
void WriteAtCodes(TextStream& out, const PublicationsSlots& s) {
  XFERVIEW_PRINT(out, "@X07\n\n@X37                                                                                ");
  XFERVIEW_PRINT(out, "                                                                                ");
  XFERVIEW_PRINT(out, "    @X17                                                                     @X37       ");
  XFERVIEW_PRINT(out, "    @X17     On %s, the following publications were updated in the     @X07  @X37     ", s.date_pattern);
  XFERVIEW_PRINT(out, "    @X17                PAGEHALL Door for your online viewing:               @X07  @X37     ");
  XFERVIEW_PRINT(out, "    @X17                                                                     @X07  @X37     ");
  WriteRows(s, kColourRowWidth,
            [&out](const Slot& row) { XFERVIEW_PRINT(out, "    @X17%-69s@X07  @X37     ", row.c_str()); });
  XFERVIEW_PRINT(out, "    @X17                                                                     @X07  @X37     ");
  XFERVIEW_PRINT(out, "    @X17                                                       Xferview v%3s @X07  @X37     ", kVersionText);
  XFERVIEW_PRINT(out, "      @X07                                                                     @X37     ");
  XFERVIEW_PRINT(out, "                                                                                ");
  XFERVIEW_PRINT(out, "                                                                                @X07");
}

// The writers are told apart by position alone, and all three have the same signature, so swapping
// two of them would still compile.
constexpr ScreenRenderings<PublicationsSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes,
                                                          /*heads_with_no_more=*/true};

}  // namespace

// The row count is taken from the list itself, so it can't run past the rows that are there. The
// slots are local and point into screen.input, so they serve for this one call.
ScreenEnd RenderPublicationsScreen(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  const PublicationsSlots slots{input.date_pattern.c_str(), input.publications.data(),
                                static_cast<int>(input.publications.size())};
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
