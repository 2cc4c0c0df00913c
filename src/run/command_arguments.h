// How the arguments of the command line are told apart: DOS switches,
// long options and the configuration path.
#pragma once

#include <span>
#include <string_view>

#include "run/long_options.h"

namespace xferview {

struct CommandArgument {
  enum class Kind {
    kSwitch,         // "/" at its start and no second "/" ("/X3")
    kPath,           // any other argument that does not begin with "--"
    kLongOption,     // a row of the long options, with its value
    kUnknownOption,  // begins with "--" and names no row, or gives a value to one that takes none
    kMissingValue,   // a row that takes a value, with an empty one or none left for it
  };
  Kind kind = Kind::kPath;
  std::string_view text;               // the argument as given
  const LongOption* option = nullptr;  // for kLongOption and kMissingValue
  const char* value = nullptr;         // the option's value, a part of an argument; nullptr for none
};

// Reads the argument at `index` (1 to argc - 1) and, for a long option that
// takes a value written as the next argument, that one too; moves `index`
// past both. An empty value ("--html=", or "" as the next argument) is none,
// and an empty next argument is left where it stands. An argument that begins with "--" is never a path: a
// configuration file of such a name is given as "./--name". The options
// are those of the program unless a test gives others.
CommandArgument ReadCommandArgument(int argc, const char* const* argv, int& index,
                                    std::span<const LongOption> options = LongOptions());

}  // namespace xferview
