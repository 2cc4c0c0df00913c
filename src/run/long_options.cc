#include "run/long_options.h"

#include <algorithm>

namespace xferview {

namespace {

// One row per option; an option of a new output adds its row here, with
// the function that takes it into the run, and a line in the help text.
constexpr LongOption kLongOptions[] = {
    {"--help", "", nullptr},
    {"--version", "", nullptr},
};

}  // namespace

std::span<const LongOption> LongOptions() { return kLongOptions; }

const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> options) {
  const auto row = std::find_if(options.begin(), options.end(),
                                [name](const LongOption& option) { return option.name == name; });
  return row == options.end() ? nullptr : &*row;
}

}  // namespace xferview
