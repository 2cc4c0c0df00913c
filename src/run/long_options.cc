#include "run/long_options.h"

#include <cstring>
#include <string>

namespace xferview {

namespace {

template <std::size_t Capacity>
bool TakePath(FixedText<Capacity>& field, std::string_view value) {
  // A path cut short would name another file.
  if (value.size() > Capacity) return false;
  field.Assign(value);
  return true;
}

bool TakeDays(RunSettings& settings, std::string_view value) {
  if (value.size() > 4) return false;
  int days = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
    days = days * 10 + (c - '0');
  }
  if (days < 1 || days > kMostStatsDays) return false;
  settings.stats_days = days;
  return true;
}

struct LongOption {
  std::string_view name;  // with its "--"
  bool takes_value;
  // Given the value (nullptr for an option without one); the text lasts
  // the run. False when the option cannot take that value.
  bool (*take)(RunSettings& settings, const char* value);
};

constexpr LongOption kLongOptions[] = {
    {"--html", true, [](RunSettings& s, const char* value) { return (s.html_path = value), true; }},
    {"--json", true, [](RunSettings& s, const char* value) { return (s.json_path = value), true; }},
    // The history file that each run records its day in.
    {"--history", true, [](RunSettings& s, const char* value) { return TakePath(s.history_path, value); }},
    // Prints the history file's figures, and nothing else runs.
    {"--stats", true, [](RunSettings& s, const char* value) { return TakePath(s.stats_path, value); }},
    // The days that --stats shows.
    {"--days", true, [](RunSettings& s, const char* value) { return TakeDays(s, value); }},
    {"--template", true, [](RunSettings& s, const char* value) { return (s.template_path = value), true; }},
};

LongOptionUse Take(const LongOption& option, RunSettings& settings, const char* value, std::string_view as_given,
                   LongOptionUse taken) {
  if (option.take(settings, value)) return taken;
  settings.refused_option.Assign(as_given);
  return LongOptionUse::kRefused;
}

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
      return Take(option, settings, next, std::string(given) + " " + next, LongOptionUse::kTakenWithNext);
    }
    if (rest[0] != '=') continue;  // --htmlx is another word
    if (rest.size() == 1) return LongOptionUse::kValueMissing;
    return Take(option, settings, argument + option.name.size() + 1, given, LongOptionUse::kTaken);
  }
  return LongOptionUse::kNone;
}

void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (TakeLongOption(settings, argv[i], next) == LongOptionUse::kTakenWithNext) ++i;
  }
}

bool NamesLongOption(std::string_view argument, std::string_view name) {
  return !name.empty() && argument.starts_with(name) &&
         (argument.size() == name.size() || argument[name.size()] == '=');
}

bool JsonToStandardOutput(const RunSettings& settings) {
  return settings.json_path != nullptr && std::strcmp(settings.json_path, "-") == 0;
}

}  // namespace xferview
