// libFuzzer harness of the command line: any bytes as the arguments, each
// ended by a NUL byte, argument 0 first. They go through the run's own
// first steps: the questions --help and --version, the long options taken
// before the first line, then the whole parse, which may end the run. A
// run that goes on keeps the long options as first taken, a screen number
// of 8 at most, a real day, and warnings of one line each without control bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar_day.h"
#include "run/command_line.h"
#include "run/fake_run.h"
#include "run/information_requests.h"
#include "run/long_options.h"

namespace {

using namespace xferview;

// The settings that the long options set, to see that the parse took them
// as they were taken before the first line.
struct LongOptionSettings {
  const char* html_path;
  const char* json_path;
  const char* template_path;
  std::string history_path;
  std::string stats_path;
  int stats_days;

  explicit LongOptionSettings(const RunSettings& s)
      : html_path(s.html_path),
        json_path(s.json_path),
        template_path(s.template_path),
        history_path(s.history_path.view()),
        stats_path(s.stats_path.view()),
        stats_days(s.stats_days) {}
  bool operator==(const LongOptionSettings&) const = default;
};

// Lines that each begin "xferview: ignored " and hold no control byte.
bool WarningLines(std::string_view text, std::size_t& lines) {
  constexpr std::string_view kStart = "xferview: ignored ";
  lines = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || !text.starts_with(kStart)) return false;
    for (const char c : text.substr(0, end)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) return false;
    }
    text.remove_prefix(end + 1);
    ++lines;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The arguments as the C library hands them over: each ended by a NUL.
  const std::string bytes = std::string(reinterpret_cast<const char*>(data), size) + '\0';
  std::vector<const char*> argv;
  for (std::size_t at = 0; at < bytes.size(); at = bytes.find('\0', at) + 1) argv.push_back(bytes.c_str() + at);
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);

  FakeRun fake;
  RunSettings& settings = fake.run.settings;
  if (AnswerInformationRequest(fake.run.console, argc, argv.data())) {
    const std::string& answer = fake.platform.console;
    if (answer != "xferview " + std::string(kVersionText) + "\n" && !answer.starts_with("Usage: xferview ")) {
      __builtin_trap();
    }
    return 0;
  }
  if (!fake.platform.console.empty()) __builtin_trap();
  NoteProgramDirectory(settings, argv[0]);
  const std::string_view directory = settings.program_directory.view();
  if (!directory.empty() && !directory.ends_with('/') && !directory.ends_with('\\')) __builtin_trap();

  TakeLongOptions(settings, argc, argv.data());
  const LongOptionSettings taken(settings);
  const int status = ExitStatusOf([&] { ParseCommandLine(fake.run, argc, argv.data()); });
  if (status != kRunWentOn) {
    // The run ended with its error told on the console.
    if (status != kExitFailure || fake.platform.console.empty()) __builtin_trap();
    return 0;
  }
  if (!(LongOptionSettings(settings) == taken)) __builtin_trap();
  // A negative number is the low 16 bits of a large one, and shows style 1.
  if (settings.display_mode && settings.screen_number > 8) __builtin_trap();
  if (settings.stats_days < 1 || settings.stats_days > kMostStatsDays) __builtin_trap();
  if (settings.chosen_day) {
    const CalendarDay& day = *settings.chosen_day;
    if (!IsDosDay(day.year, day.month, day.day) || !(MakeDay(day.year, day.month, day.day) == day)) __builtin_trap();
  }
  std::size_t warnings = 0;
  if (!WarningLines(fake.platform.standard_error, warnings) || warnings >= static_cast<std::size_t>(argc)) {
    __builtin_trap();
  }
  return 0;
}
