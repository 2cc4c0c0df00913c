// The configuration file: ";" comment lines and ten value lines.
#pragma once

#include <cstdint>

#include "run/run_context.h"

namespace xferview {

inline constexpr int kConfigurationValueLines = 10;

// Reads the file named by `path` into run.settings and returns how many value
// lines it took (0 to 10). Ends the run with error 2 when the file cannot be
// opened. Display mode must be known: it keeps lines 4 and 5 from being used.
std::int16_t ReadConfiguration(RunContext& run, const char* path);

}  // namespace xferview
