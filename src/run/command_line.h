// The switches and the configuration path of the command line.
#pragma once

#include "run/run_context.h"

namespace xferview {

// Takes arguments 1 to argc - 1 into run.settings. The long options of
// long_options.h come first, with their values; one without its value is
// error 1. An argument that begins
// with "/" is a switch, unless it holds a second "/": then it is a path, as
// absolute paths are here. Any other argument is the configuration path; the
// last one wins. The long options of its table take their value, the next
// argument or what follows "="; any other "--" argument is taken as before.
// May end the run with error 1 (help), 6 (no such screen), 16 (a /D that
// names no day) or 23 (a long option refused).
void ParseCommandLine(RunContext& run, int argc, const char* const* argv);

// The program directory of argument 0: of its first 127 characters,
// everything up to and including the last "/" or "\"; empty when they hold
// neither.
void NoteProgramDirectory(RunSettings& settings, const char* argument0);

}  // namespace xferview
