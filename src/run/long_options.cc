#include "run/long_options.h"

#include <algorithm>
#include <cstring>

#include "run/command_arguments.h"
#include "text/decimal_digits.h"

namespace xferview {

namespace {

template <std::size_t Capacity>
bool TakePath(FixedText<Capacity>& field, std::string_view value) {
  // A path cut short would name another file.
  if (value.size() > Capacity) return false;
  field.Assign(value);
  return true;
}

// A whole number from 1 to `most`, in at most four decimal digits.
bool TakeCount(int& field, std::string_view value, int most) {
  const std::optional<std::uint64_t> count = ReadAllDigitsUpTo(value, 4);
  if (!count || *count < 1 || *count > static_cast<std::uint64_t>(most)) return false;
  field = static_cast<int>(*count);
  return true;
}

bool TakeAreaTag(RunSettings& settings, std::string_view value) {
  if (!IsAreaTag(value)) return false;
  settings.area_tag.Assign(value);
  return true;
}

// A name of the message header, which a control character would break.
bool TakeAddressee(RunSettings& settings, std::string_view value) {
  const bool plain = std::none_of(value.begin(), value.end(), [](char c) { return c >= '\0' && c < ' '; });
  if (value.empty() || !plain) return false;
  return TakePath(settings.addressee, value);
}

bool TakeAddress(RunSettings& settings, std::string_view value) {
  settings.board_address = ReadFtnAddress(value);
  return settings.board_address.has_value();
}

// One row per option, in the order of the help text, which has a line for
// each (help_text_test.cc holds it to that).
constexpr LongOption kLongOptions[] = {
    {"--help", "", nullptr},
    {"--version", "", nullptr},
    {"--html", "FILE", [](RunSettings& s, const char* value) { return (s.html_path = value), true; }},
    {"--json", "FILE", [](RunSettings& s, const char* value) { return (s.json_path = value), true; }},
    // The history file that each run records its day in.
    {"--history", "FILE", [](RunSettings& s, const char* value) { return TakePath(s.history_path, value); }},
    // Prints the history file's figures, and nothing else runs.
    {"--stats", "FILE", [](RunSettings& s, const char* value) { return TakePath(s.stats_path, value); }},
    // The days that --stats shows.
    {"--days", "N", [](RunSettings& s, const char* value) { return TakeCount(s.stats_days, value, kMostStatsDays); }},
    {"--template", "FILE", [](RunSettings& s, const char* value) { return (s.template_path = value), true; }},
    {"--utf8", "FILE", [](RunSettings& s, const char* value) { return (s.utf8_path = value), true; }},
    {"--metrics", "FILE", [](RunSettings& s, const char* value) { return (s.metrics_path = value), true; }},
    // With --history: a link without mail for longer is named.
    {"--quiet-after", "HOURS",
     [](RunSettings& s, const char* value) { return TakeCount(s.quiet_after_hours, value, kMostQuietHours); }},
    // Shows what the run would write and post, and writes nothing.
    {"--dry-run", "", [](RunSettings& s, const char*) { return (s.dry_run = true), true; }},
    // The report as a packet into the tosser's local inbound, in place of the UTI programs.
    {"--packet", "DIR", [](RunSettings& s, const char* value) { return (s.packet_folder = value), true; }},
    {"--address", "Z:N/F[.P]", [](RunSettings& s, const char* value) { return TakeAddress(s, value); }},
    {"--area", "TAG", [](RunSettings& s, const char* value) { return TakeAreaTag(s, value); }},
    {"--to", "NAME", [](RunSettings& s, const char* value) { return TakeAddressee(s, value); }},
};

}  // namespace

std::span<const LongOption> LongOptions() { return kLongOptions; }

const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> options) {
  const auto row =
      std::find_if(options.begin(), options.end(), [name](const LongOption& option) { return option.name == name; });
  return row == options.end() ? nullptr : &*row;
}

void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv) {
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    if (argument.kind == CommandArgument::Kind::kLongOption && argument.option->take != nullptr) {
      // A value refused here is refused again, and told, by ParseCommandLine.
      static_cast<void>(argument.option->take(settings, argument.value));
    }
  }
}

bool JsonToStandardOutput(const RunSettings& settings) {
  return settings.json_path != nullptr && std::strcmp(settings.json_path, "-") == 0;
}

}  // namespace xferview
