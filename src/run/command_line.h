// The switches and the configuration path of the command line.
#pragma once

#include "run/run_context.h"

namespace xferview {

// Takes arguments 1 to argc - 1 into run.settings. An argument that begins
// with "/" is a switch, unless it holds a second "/": then it is a path, as
// absolute paths are here. One that begins with "--" is a long option of
// long_options.h, with its value. Any other argument is the configuration
// path; the last one wins. A switch that sets nothing is ignored, named in
// one warning line on standard error.
// May end the run with error 1 (help, or a long option without its value),
// 6 (no such screen), 16 (a /D that names no day) or 23 (an argument that
// begins with "--" and names no long option, or a long option given a value
// that it cannot take, --days 0).
void ParseCommandLine(RunContext& run, int argc, const char* const* argv);

// The program directory of argument 0: of its first 127 characters,
// everything up to and including the last "/" or "\"; empty when they hold
// neither.
void NoteProgramDirectory(RunSettings& settings, const char* argument0);

}  // namespace xferview
