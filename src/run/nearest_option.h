// The option that a mistyped one most likely meant: "--hlep" is "--help".
#pragma once

#include <span>
#include <string_view>

#include "run/long_options.h"

namespace xferview {

// The name of the long option closest to `given` ("--hlep", or "--hlep=x",
// whose value is not compared): the one that it begins, when it begins only
// one ("--hist"), or else the one fewest letters away (a letter added, left
// out, changed or two swapped): one letter for a word of two to four
// letters, two for a longer one. Empty when no option is that close.
std::string_view NearestLongOption(std::string_view given, std::span<const LongOption> options = LongOptions());

}  // namespace xferview
