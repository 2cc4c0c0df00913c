/*
 * Sorts one command line argument at a time into switch, path or long option, and fetches an
 * option's value from behind "=" or from the next argument. The caller loops on `index`, which
 * moves past whatever was used. Text and value point into argv and are not copied, so argv must
 * outlive the result.
 */
#include "run/command_arguments.h"

namespace xferview {

namespace {

// The search starts behind the first character, so a lone "/" is a switch and "/home/b.cfg" is a
// path.
bool IsSwitch(std::string_view argument) {
  return !argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string_view::npos;
}

}  // namespace

CommandArgument ReadCommandArgument(int argc, const char* const* argv, int& index,
                                    std::span<const LongOption> options) {
  CommandArgument argument;
  argument.text = argv[index++];
  if (IsSwitch(argument.text)) {
    argument.kind = CommandArgument::Kind::kSwitch;
    return argument;
  }
  if (!argument.text.starts_with("--")) return argument;

  const std::size_t equals = argument.text.find('=');
  // Without "=" the position is npos, and substr then gives the whole argument as the name.
  argument.option = FindLongOption(argument.text.substr(0, equals), options);
  if (argument.option == nullptr || (equals != std::string_view::npos && !argument.option->TakesValue())) {
    argument.kind = CommandArgument::Kind::kUnknownOption;
    argument.option = nullptr;
    return argument;
  }
  argument.kind = CommandArgument::Kind::kLongOption;
  if (!argument.option->TakesValue()) return argument;
  if (equals != std::string_view::npos) {
    argument.value = argument.text.data() + equals + 1;  // the rest of the argument, ended as it is
  } else if (index < argc && argv[index][0] != '\0') {
    // Whatever stands next is taken, even when it looks like a switch: "--page /NI" has the value
    // "/NI".
    argument.value = argv[index++];
  }
  // Catches both "--page=" and an option with nothing usable after it; the option stays set, so
  // the caller can tell which one lacks its value.
  if (argument.value == nullptr || argument.value[0] == '\0') {
    argument.kind = CommandArgument::Kind::kMissingValue;
    argument.value = nullptr;
  }
  return argument;
}

}  // namespace xferview
