// One run of xferview, from the banner to the closing line.
#pragma once

#include "platform/platform.h"

namespace xferview {

// The lock file through which runs of one program directory take turns.
inline constexpr const char* kLockFileName = "XFERVIEW.LCK";

// Runs xferview with the command line `argv` (argument 0 is the program's
// own path) and returns its exit status: 0 after the closing line or after
// Esc in display mode, 1 after a reported error, 128 + the signal's number
// after SIGINT, SIGTERM or SIGHUP. `installed_folder` is the folder that the
// build installs xferview into: a run started from there keeps its files in
// the current directory. Empty: no such folder.
int RunXferview(Platform& platform, int argc, const char* const* argv, const char* installed_folder = "");

}  // namespace xferview
