/*
 * Writes the fixed console texts of run control, the title banner and the syntax help, piece by
 * piece to the stream it is handed. It keeps no state, so either text can be printed at any time
 * and more than once.
 */
#include "run/console_texts.h"

#include "run/run_context.h"

namespace xferview {

void PrintBanner(TextStream& console) {
  XFERVIEW_PRINT(console, "                   ╔════════════════════════════════════╗\n");
  // The version is padded on the left to three characters, which keeps the right border in line:
  // "3.5" fills the field exactly, while a longer version would push the border out.
  XFERVIEW_PRINT(console, "                   ║            XFERVIEW v%3s           ║\n", kVersionText);
  XFERVIEW_PRINT(console, "                   ║     Xferview Screen Generator      ║\n");
  XFERVIEW_PRINT(console, "                   ╚════════════════════════════════════╝\n");
}

// Each piece starts with a line end and none finishes with one, so the text leaves the cursor
// behind "be imported to". ReportError relies on this when it adds the closing blank lines itself.
void PrintUsage(TextStream& console) {
  XFERVIEW_PRINT(console, "\n  ************* INCORRECT SYNTAX! ****************");
  XFERVIEW_PRINT(console, "\n  Correct syntax for XFERVIEW is:");
  XFERVIEW_PRINT(console, "\n               XFERVIEW </S> [config file]");
  XFERVIEW_PRINT(console, "\n  Where [config file] is the name of the config file for this Net Mail transfer");
  XFERVIEW_PRINT(console, "\n  and </S> is optional.  S may be any of the following switches:");
  XFERVIEW_PRINT(console, "\n               ?, H, Help, help  will bring up this screen.");
  XFERVIEW_PRINT(console, "\n               0  (zero)         will display all screens on");
  XFERVIEW_PRINT(console, "\n                                 your display, one after another.");
  XFERVIEW_PRINT(console, "\n               a number          will display the corresponding");
  XFERVIEW_PRINT(console, "\n                                 screen.");
  XFERVIEW_PRINT(console, "\n               X#                will exclude screen number # from");
  XFERVIEW_PRINT(console, "\n                                 rotating selection.");
  XFERVIEW_PRINT(console, "\n               NI                program won't import message to sysop.");
  XFERVIEW_PRINT(console, "\n               NS                program won't generate news screens.");
  XFERVIEW_PRINT(console, "\n               F#                will specify forum that relay report will be");
  XFERVIEW_PRINT(console, "\n                                 be imported to");
}

}  // namespace xferview
