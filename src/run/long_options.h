// The long options of the command line: "--name VALUE" or "--name=VALUE",
// each taken by its entry in one table.
#pragma once

#include <string_view>

#include "run/run_context.h"

namespace xferview {

// The most days that --days shows: ten years.
inline constexpr int kMostStatsDays = 3660;

// Whether `argument` is the long option `name`, in either form.
bool NamesLongOption(std::string_view argument, std::string_view name);

// Takes the long option at argv[i] and its value into run.settings and
// gives the number of arguments taken: 1 for "--name=VALUE", 2 for "--name
// VALUE". 0 when argv[i] is none of the table's options; it is then an
// argument as any other. Ends the run with error 21 when the value is
// missing, empty, too long or not what the option takes.
int TakeLongOption(RunContext& run, int argc, const char* const* argv, int i);

}  // namespace xferview
