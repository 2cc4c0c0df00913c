/*
 * Reads the command line argument by argument and answers the first --version or --help on the
 * console.
 */
#include "run/information_requests.h"

#include "run/command_arguments.h"
#include "run/help_text.h"
#include "run/run_context.h"

namespace xferview {

bool AnswerInformationRequest(TextStream& console, int argc, const char* const* argv) {
  // ReadCommandArgument moves `index` on, past an option's value too, so in "--html --help" the
  // second word is a file name.
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    if (argument.kind != CommandArgument::Kind::kLongOption) continue;
    if (argument.option->name == "--version") {
      XFERVIEW_PRINT(console, "xferview %s\n", kVersionText);
      return true;
    }
    if (argument.option->name == "--help") {
      PrintHelp(console);
      return true;
    }
  }
  return false;
}

}  // namespace xferview
