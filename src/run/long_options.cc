#include "run/long_options.h"

#include <algorithm>
#include <cstring>

#include "run/command_arguments.h"

namespace xferview {

namespace {

// One row per option, in the order of the help text, which has a line for
// each (help_text_test.cc holds it to that).
constexpr LongOption kLongOptions[] = {
    {"--help", "", nullptr},
    {"--version", "", nullptr},
    {"--html", "FILE", [](RunSettings& s, const char* value) { s.html_path = value; }},
    {"--json", "FILE", [](RunSettings& s, const char* value) { s.json_path = value; }},
    {"--template", "FILE", [](RunSettings& s, const char* value) { s.template_path = value; }},
};

}  // namespace

std::span<const LongOption> LongOptions() { return kLongOptions; }

const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> options) {
  const auto row = std::find_if(options.begin(), options.end(),
                                [name](const LongOption& option) { return option.name == name; });
  return row == options.end() ? nullptr : &*row;
}

void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv) {
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    if (argument.kind == CommandArgument::Kind::kLongOption && argument.option->take != nullptr) {
      argument.option->take(settings, argument.value);
    }
  }
}

bool JsonToStandardOutput(const RunSettings& settings) {
  return settings.json_path != nullptr && std::strcmp(settings.json_path, "-") == 0;
}

}  // namespace xferview
