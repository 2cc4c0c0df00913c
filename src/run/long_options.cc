#include "run/long_options.h"

#include <cstring>

namespace xferview {

namespace {

struct LongOption {
  std::string_view name;  // with its "--"
  bool takes_value;
  // Given the value (nullptr for an option without one); the text lasts
  // the run.
  void (*take)(RunSettings& settings, const char* value);
};

constexpr LongOption kLongOptions[] = {
    {"--html", true, [](RunSettings& s, const char* value) { s.html_path = value; }},
    {"--json", true, [](RunSettings& s, const char* value) { s.json_path = value; }},
    {"--template", true, [](RunSettings& s, const char* value) { s.template_path = value; }},
};

}  // namespace

LongOptionUse TakeLongOption(RunSettings& settings, const char* argument, const char* next) {
  const std::string_view given = argument;
  for (const LongOption& option : kLongOptions) {
    if (!given.starts_with(option.name)) continue;
    const std::string_view rest = given.substr(option.name.size());
    if (!option.takes_value) {
      if (!rest.empty()) continue;
      option.take(settings, nullptr);
      return LongOptionUse::kTaken;
    }
    if (rest.empty()) {
      if (next == nullptr || next[0] == '\0') return LongOptionUse::kValueMissing;
      option.take(settings, next);
      return LongOptionUse::kTakenWithNext;
    }
    if (rest[0] != '=') continue;  // --htmlx is another word
    if (rest.size() == 1) return LongOptionUse::kValueMissing;
    option.take(settings, argument + option.name.size() + 1);
    return LongOptionUse::kTaken;
  }
  return LongOptionUse::kNone;
}

void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (TakeLongOption(settings, argv[i], next) == LongOptionUse::kTakenWithNext) ++i;
  }
}

bool JsonToStandardOutput(const RunSettings& settings) {
  return settings.json_path != nullptr && std::strcmp(settings.json_path, "-") == 0;
}

}  // namespace xferview
