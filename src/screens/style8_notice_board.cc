// The Notice Board: a single-line frame 79 columns wide. On the left a
// mailbox with its sign above a second sign that holds the network; on the
// right a notice board with a hatched border and pins, standing on two posts
// joined by a rail. The board's rows of the two counts close with "|0" where
// its other rows close with "|o", and the mailbox sign reads differently in
// ASCII and in colour; both are part of the pictures. Like the Quality Mail
// screen, its colour renderings are never headed by "@NOMORE" and end with
// "ESC[0m" after the last line end.
#include "screens/renderers.h"

namespace xferview {

namespace {

// The texts that change from run to run. RenderStyle8 fills them once and the three writers read
// the same set. The print widths only pad, so the right border stays in place only while a text
// fits its 25 or 35 columns.
struct NoticeBoardSlots {
  Slot sign;
  Slot transfer;
  Slot thanks;
  Slot imported;
  Slot exported;
  // Borrowed from the screen's input, not copied, so it must not outlive that input. It has no
  // initial value and must be set before a writer runs.
  const char* stamp;
};

// Each print is one whole row and one write, 17 in all. The tests index the rows by that count, so
// a row must not be split or joined.
void WriteAscii(TextStream& out, const NoticeBoardSlots& s) {
  XFERVIEW_PRINT(out, "┌─────────────────────────────────────────────────────────────────────────────┐\n");
  XFERVIEW_PRINT(out, "│                                ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│\n");
  XFERVIEW_PRINT(out, "│       ▄▄▄▄▄▄▄▄▄▄▄              ░░░o|                                    |o░░│\n");
  XFERVIEW_PRINT(out, "│      ▒  Welcome  ▒             ░░░o| The Last Successful                |o░░│\n");
  XFERVIEW_PRINT(out, "│      ▒    the    ▒             ░░░o| %-35s|o░░│\n", s.transfer.c_str());
  // The row adds up with a stamp of 17 characters, such as "14:20 on 01-03-94": 8 for " was at ",
  // 17, and 11 blanks fill the 36 columns between the bars. The width of 16 then pads nothing.
  XFERVIEW_PRINT(out, "│      ▒ Mails in! ▒             ░░░o| was at %16s           |o░░│\n", s.stamp);
  XFERVIEW_PRINT(out, "│      ▀█φ∞∞∞∞∞∞∞∞█▀             ░░░o| %-35s|o░░│\n", s.thanks.c_str());
  XFERVIEW_PRINT(out, "│ ▐▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▌    ░░░o|                                    |o░░│\n");
  // Sign and count lie on one row, so they go out in one print, the left text first. The sign slot
  // brings its own left blanks; "%-25s" adds the right ones.
  XFERVIEW_PRINT(out, "│ ▐%-25s▌    ░░░o| %-35s|0░░│\n", s.sign.c_str(), s.imported.c_str());
  XFERVIEW_PRINT(out, "│ ▐   comes through again!  ▌    ░░░o| %-35s|0░░│\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "│ ▐                         ▌    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│\n");
  XFERVIEW_PRINT(out, "│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀         ╬                                   ╬    │\n");
  XFERVIEW_PRINT(out, "│                                    ╬                                   ╬    │\n");
  XFERVIEW_PRINT(out, "│                                    ╬ΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦ╬    │\n");
  XFERVIEW_PRINT(out, "│                                    ╬                                   ╬    │\n");
  XFERVIEW_PRINT(out, "│                                                                             │\n");
  // 64 dashes, 10 characters up to the "v" and 3 of version make the 77 columns between the
  // corners; a version of four characters would need one dash fewer.
  XFERVIEW_PRINT(out, "└────────────────────────────────────────────────────────────────Xferview v%3s┘\n", kVersionText);
}

// The first write is the base colour alone, so row n of the ASCII picture is write n + 1 here, 18
// in all. A row that changes colour returns to the base colour before its right border, so the
// next row's left border starts in it.
void WriteAnsi(TextStream& out, const NoticeBoardSlots& s) {
  XFERVIEW_PRINT(out, "\x1b[0;1;36;40m");
  XFERVIEW_PRINT(out, "┌─────────────────────────────────────────────────────────────────────────────┐\n");
  XFERVIEW_PRINT(out, "│                                \x1b[5;33;43m░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\x1b[0;1;36;40m│\n");
  // The 5 switches blinking on for the hatching and stays in force until a 0, which is why the
  // sequence for the pins starts with "0;1". The later "31;47" and "30;47" change colours only and
  // keep the bright 1.
  XFERVIEW_PRINT(out, "│       \x1b[37m▄▄▄▄▄▄▄▄▄▄▄              \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[31;47m                                    \x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│      \x1b[37m▒\x1b[33;43m Welcome ! \x1b[37;40m▒             \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[31;47m The Last Successful                \x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│      \x1b[37m▒\x1b[33;43m    The    \x1b[37;40m▒             \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[31;47m %-35s\x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n", s.transfer.c_str());
  XFERVIEW_PRINT(out, "│      \x1b[37m▒\x1b[33;43m Mail's in \x1b[37;40m▒             \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[32;47m was at %16s           \x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n", s.stamp);
  XFERVIEW_PRINT(out, "│      \x1b[37m▀█φ\x1b[30;47m∞∞∞∞∞∞∞∞\x1b[37;40m█▀             \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[32;47m %-35s\x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n", s.thanks.c_str());
  XFERVIEW_PRINT(out, "│ \x1b[37m▐\x1b[46m▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\x1b[40m▌    \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[31;47m                                    \x1b[30;47m|o\x1b[5;33;43m░░\x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│ \x1b[37m▐\x1b[46m%-25s\x1b[40m▌    \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[36;47m %-35s\x1b[30;47m|0\x1b[5;33;43m░░\x1b[0;1;36;40m│\n", s.sign.c_str(), s.imported.c_str());
  XFERVIEW_PRINT(out, "│ \x1b[37m▐\x1b[46m   comes through again!  \x1b[40m▌    \x1b[5;33;43m░░░\x1b[0;1;30;47mo|\x1b[36;47m %-35s\x1b[30;47m|0\x1b[5;33;43m░░\x1b[0;1;36;40m│\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "│ \x1b[37m▐\x1b[46m                         \x1b[40m▌    \x1b[5;33;43m░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│ \x1b[37m ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀         \x1b[33m╬                                   ╬    \x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│                                    \x1b[33m╬                                   ╬    \x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│                                    \x1b[33m╬ΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦ╬    \x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│                                    \x1b[33m╬                                   ╬    \x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "│                                                                             \x1b[0;1;36;40m│\n");
  XFERVIEW_PRINT(out, "└────────────────────────────────────────────────────────────────Xferview v%3s┘\n\x1b[0m", kVersionText);
}

// Two ANSI sequences stand among the @-codes: the colour of the two counts
// and the closing return to normal colours.
void WriteAtCodes(TextStream& out, const NoticeBoardSlots& s) {
  // An @X code holds the background digit, then the foreground digit: 0B is bright cyan on black,
  // the same base colour as in WriteAnsi.
  XFERVIEW_PRINT(out, "@X0B");
  XFERVIEW_PRINT(out, "┌─────────────────────────────────────────────────────────────────────────────┐\n");
  XFERVIEW_PRINT(out, "│                                @XEE░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░@X0B│\n");
  // Each @X code sets both colours at once, so no reset is needed: E as background is brown with
  // blinking, and the 78 after the hatching ends the blinking by itself.
  XFERVIEW_PRINT(out, "│       @X0F▄▄▄▄▄▄▄▄▄▄▄              @XEE░░░@X78o|@X7C                                    @X78|o@XEE░░@X0B│\n");
  XFERVIEW_PRINT(out, "│      @X0F▒@X6E Welcome ! @X0F▒             @XEE░░░@X78o|@X7C The Last Successful                @X78|o@XEE░░@X0B│\n");
  XFERVIEW_PRINT(out, "│      @X0F▒@X6E    The    @X0F▒             @XEE░░░@X78o|@X7C %-35s@X78|o@XEE░░@X0B│\n", s.transfer.c_str());
  XFERVIEW_PRINT(out, "│      @X0F▒@X6E Mail's in @X0F▒             @XEE░░░@X78o|@X7A was at %16s           @X78|o@XEE░░@X0B│\n", s.stamp);
  XFERVIEW_PRINT(out, "│      @X0F▀█φ@X78∞∞∞∞∞∞∞∞@X0F█▀             @XEE░░░@X78o|@X7A %-35s@X78|o@XEE░░@X0B│\n", s.thanks.c_str());
  XFERVIEW_PRINT(out, "│ @X0F▐@X3F▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀@X0F▌    @XEE░░░@X78o|@X7C                                    @X78|o@XEE░░@X0B│\n");
  // The sequence names cyan on light grey but no brightness. The @X78 after the text sets the
  // whole colour anew, so nothing carries over to the border.
  XFERVIEW_PRINT(out, "│ @X0F▐@X3F%-25s@X0F▌    @XEE░░░@X78o|\x1b[36;47m %-35s@X78|0@XEE░░@X0B│\n", s.sign.c_str(), s.imported.c_str());
  XFERVIEW_PRINT(out, "│ @X0F▐@X3F   comes through again!  @X0F▌    @XEE░░░@X78o|\x1b[36;47m %-35s@X78|0@XEE░░@X0B│\n", s.exported.c_str());
  XFERVIEW_PRINT(out, "│ @X0F▐@X3F                         @X0F▌    @XEE░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░@X0B│\n");
  XFERVIEW_PRINT(out, "│ @X0F ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀         @X0E╬                                   ╬    @X0B│\n");
  XFERVIEW_PRINT(out, "│                                    @X0E╬                                   ╬    @X0B│\n");
  XFERVIEW_PRINT(out, "│                                    @X0E╬ΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦ╬    @X0B│\n");
  XFERVIEW_PRINT(out, "│                                    @X0E╬                                   ╬    @X0B│\n");
  XFERVIEW_PRINT(out, "│                                                                             @X0B│\n");
  XFERVIEW_PRINT(out, "└────────────────────────────────────────────────────────────────Xferview v%3s┘\n\x1b[0m", kVersionText);
}

// The order is ASCII, ANSI, @-codes. The three writers have the same signature, so the compiler
// would accept them in a wrong order.
constexpr ScreenRenderings<NoticeBoardSlots> kRenderings{WriteAscii, WriteAnsi, WriteAtCodes,
                                                         /*heads_with_no_more=*/false};

}  // namespace

ScreenEnd RenderStyle8(NewsScreen& screen) {
  const ScreenInput& input = screen.input;
  NoticeBoardSlots slots;
  // Centres in the same 25 columns as the sign's "%-25s"; the two numbers must change together.
  // "MetroNet" gets (25 - 8) / 2 = 8 blanks before it, and the print adds 9 after it.
  CentreText(slots.sign, input.network_name.view(), 25);
  FormatSlot(slots.transfer, "%s transfer", input.network_name.c_str());
  FormatSlot(slots.thanks, "Thanks to %s", input.bbs_name.c_str());
  // The wording is the same for a count of 1. The words and their blank take 23 columns, so even
  // the 11 characters of the longest 32-bit number fit in 35.
  FormatSlot(slots.imported, "%d messages were imported", input.imported_count);
  FormatSlot(slots.exported, "%d messages were exported", input.exported_count);
  slots.stamp = input.transfer_stamp.c_str();
  return RenderScreen(screen, slots, kRenderings);
}

}  // namespace xferview
