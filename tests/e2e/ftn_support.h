// What the tests with real FTN programs share: a shell command's end and
// output, and hpt with smapi, built once per build tree (Quoted, for the
// shell, comes with terminal_support.h).
#pragma once

#include <string>

#include "terminal_support.h"

namespace xferview_e2e {

using ShellResult = CommandResult;

// Runs `command` with sh, standard input empty; the output is standard
// output and error.
ShellResult Shell(const std::string& command);

// hpt, pktinfo and the smapi library, built from the Husky sources once per
// build tree into XFERVIEW_HUSKY_PREFIX; empty when they are there, else
// why not.
std::string BuildHusky();

}  // namespace xferview_e2e
