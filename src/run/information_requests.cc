#include "run/information_requests.h"

#include <string_view>

#include "run/console_texts.h"
#include "run/run_context.h"

namespace xferview {

bool AnswerInformationRequest(TextStream& console, int argc, const char* const* argv) {
  if (argc != 2) return false;
  const std::string_view request = argv[1];
  if (request == "--version") {
    XFERVIEW_PRINT(console, "xferview %s\n", kVersionText);
    return true;
  }
  if (request == "--help") {
    PrintUsage(console);
    XFERVIEW_PRINT(console, "\n");  // the usage text leaves its last line open
    return true;
  }
  return false;
}

}  // namespace xferview
