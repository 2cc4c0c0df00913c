#include "run/long_options.h"

#include <string>

#include "run/error_report.h"

namespace xferview {

namespace {

constexpr std::string_view kLongOptionLead = "--";

// Takes the value into the settings; false when the option cannot take it.
using TakeValue = bool (*)(RunSettings& settings, std::string_view value);

template <std::size_t Capacity>
bool TakePath(FixedText<Capacity>& field, std::string_view value) {
  // A path cut short would name another file.
  if (value.empty() || value.size() > Capacity) return false;
  field.Assign(value);
  return true;
}

bool TakeHistory(RunSettings& settings, std::string_view value) { return TakePath(settings.history_path, value); }
bool TakeStats(RunSettings& settings, std::string_view value) { return TakePath(settings.stats_path, value); }
bool TakeJson(RunSettings& settings, std::string_view value) { return TakePath(settings.json_path, value); }

bool TakeDays(RunSettings& settings, std::string_view value) {
  if (value.empty() || value.size() > 4) return false;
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
  std::string_view name;
  TakeValue take;
};

constexpr LongOption kLongOptions[] = {
    {"history", TakeHistory},  // the history file that each run records its day in
    {"stats", TakeStats},      // prints the history file's figures, and nothing else runs
    {"days", TakeDays},        // the days that --stats shows
    {"json", TakeJson},        // --stats as JSON
};

// The option's name: what follows "--", up to a "=".
std::string_view NameOf(std::string_view argument) {
  if (argument.substr(0, kLongOptionLead.size()) != kLongOptionLead) return {};
  argument.remove_prefix(kLongOptionLead.size());
  return argument.substr(0, argument.find('='));
}

void Refuse(RunContext& run, std::string_view as_given) {
  run.settings.refused_option.Assign(as_given);
  ReportError(run, ErrorCode::kOptionRefused);
}

}  // namespace

bool NamesLongOption(std::string_view argument, std::string_view name) {
  return !name.empty() && NameOf(argument) == name;
}

int TakeLongOption(RunContext& run, int argc, const char* const* argv, int i) {
  const std::string_view argument = argv[i];
  const std::string_view name = NameOf(argument);
  for (const LongOption& option : kLongOptions) {
    if (name.empty() || name != option.name) continue;
    const std::size_t after_name = kLongOptionLead.size() + name.size();
    if (after_name < argument.size()) {  // --name=VALUE
      if (!option.take(run.settings, argument.substr(after_name + 1))) Refuse(run, argument);
      return 1;
    }
    if (i + 1 >= argc) Refuse(run, argument);
    const std::string_view value = argv[i + 1];
    if (!option.take(run.settings, value)) Refuse(run, std::string(argument) + " " + std::string(value));
    return 2;
  }
  return 0;
}

}  // namespace xferview
