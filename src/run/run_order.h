// One run of xferview, from the banner to the closing line.
#pragma once

#include "platform/platform.h"

namespace xferview {

// Runs xferview with the command line `argv` (argument 0 is the program's
// own path) and returns its exit status: 0 after the closing line or after
// Esc in display mode, 1 after a reported error.
int RunXferview(Platform& platform, int argc, const char* const* argv);

}  // namespace xferview
