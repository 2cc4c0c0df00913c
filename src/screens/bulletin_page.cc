#include "screens/bulletin_page.h"

#include <string>

#include "text/cp437.h"
#include "text/cp437_glyphs.h"
#include "text/html_text.h"

namespace xferview {

namespace {

// The 16 colours of the VGA text mode: the eight of ESC[30-37m, then their
// bright forms, which bold gives the foreground.
constexpr const char* kVgaColours[16] = {
    "#000000", "#AA0000", "#00AA00", "#AA5500", "#0000AA", "#AA00AA", "#00AAAA", "#AAAAAA",
    "#555555", "#FF5555", "#55FF55", "#FFFF55", "#5555FF", "#FF55FF", "#55FFFF", "#FFFFFF",
};
constexpr int kBright = 8;

// A cell is 8 by 16 pixels in the PC's own font (fonts-pc on Debian), which
// joins the boxes; the others are monospace fonts that a system without it
// may have, whose box glyphs fill their cells. Each is brought to the PC
// font's cell of half an em across (font-size-adjust), so the columns keep
// to one grid whatever font is found. On a window narrower than the 80
// columns the whole screen shrinks with it (one em is a fortieth of the
// window); a browser without font-size-adjust takes the widest cell of
// these fonts, 0.6 em, for its measure.
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
constexpr std::string_view kStyle =
    "<style>\n"
    "body{margin:0;background:#000000;color:#AAAAAA}\n"
    "pre{margin:0;font-family:\"Px IBM VGA8\",\"Px437 IBM VGA8\",\"Perfect DOS VGA 437\",\"Cascadia Mono\","
    "Consolas,\"Lucida Console\",Menlo,\"DejaVu Sans Mono\",\"Liberation Mono\",monospace;"
    "font-size:min(16px,2.07vw);line-height:1;font-variant-ligatures:none}\n"
    "@supports (font-size-adjust:ch-width 0.5){pre{font-size:min(16px,2.5vw);font-size-adjust:ch-width 0.5}}\n"
    "pre span{display:inline-block;height:1em;vertical-align:top}\n"
    ".k{animation:k 1s step-end infinite}\n"
    "@keyframes k{50%{color:transparent}}\n"
    "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
    ".sr{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}\n";

// CP437 text as UTF-8 with the characters of HTML written as references;
// control bytes as their glyphs. "&", "<", ">" and '"' are glyphs of
// their own, so each glyph's UTF-8 can be escaped alone.
void AppendText(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const Utf8Char utf8 = EncodeUtf8(GlyphOfCp437(static_cast<unsigned char>(c)));
    AppendHtmlText(out, std::string_view(utf8.bytes, utf8.length));
  }
}

void AppendColourClasses(std::string& out) {
  for (int i = 0; i < 16; ++i) out += ".f" + std::to_string(i) + "{color:" + kVgaColours[i] + "}\n";
  for (int i = 0; i < 8; ++i) out += ".b" + std::to_string(i) + "{background:" + kVgaColours[i] + "}\n";
}

int ForegroundOf(const CellColours& colours) {
  return static_cast<int>(colours.foreground) + (colours.bold ? kBright : 0);
}

void OpenRun(std::string& out, const CellColours& colours) {
  out += "<span class=\"f" + std::to_string(ForegroundOf(colours)) + " b" +
         std::to_string(static_cast<int>(colours.background)) + (colours.blink ? " k" : "") + "\">";
}

// One span for each run of cells in the same colours.
void AppendRow(std::string& out, const AnsiTerminal& terminal, int row) {
  CellColours open = terminal.At(row, 0).colours;
  OpenRun(out, open);
  for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
    const TerminalCell cell = terminal.At(row, column);
    if (!(cell.colours == open)) {
      out += "</span>";
      open = cell.colours;
      OpenRun(out, open);
    }
    const char glyph = static_cast<char>(cell.glyph);
    AppendText(out, std::string_view(&glyph, 1));
  }
  out += "</span>";
}

}  // namespace

void WriteBulletinPage(const AnsiTerminal& terminal, const PageWords& words, ByteSink& out,
                       std::string_view below_screen) {
  std::string page(kHead);
  page += "<title>";
  AppendText(page, words.title);
  page += "</title>\n";
  page += kStyle;
  AppendColourClasses(page);
  page += "</style>\n</head>\n<body>\n<p class=\"sr\">";
  AppendText(page, words.summary);
  page += "</p>\n<pre aria-hidden=\"true\">";
  for (int row = 0; row < terminal.painted_rows(); ++row) {
    if (row > 0) page += '\n';
    AppendRow(page, terminal, row);
  }
  page += "</pre>\n";
  page += below_screen;
  page += "</body>\n</html>\n";
  out.Write(page);
}

}  // namespace xferview
