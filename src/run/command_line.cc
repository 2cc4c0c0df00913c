#include "run/command_line.h"

#include <string_view>

#include "run/day_switch.h"
#include "run/error_report.h"
#include "run/folder_part.h"
#include "run/long_options.h"
#include "run/number_reading.h"

namespace xferview {

namespace {

constexpr int kHighestScreen = 8;

bool IsSwitch(std::string_view argument) {
  return !argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string_view::npos;
}

bool Is(char c, char upper) { return c == upper || c == upper - 'A' + 'a'; }

// /DYYYY-MM-DD or /D-N. A day that cannot be taken is refused at once,
// before the configuration or the log is read.
void TakeChosenDay(RunContext& run, std::string_view argument) {
  RunSettings& settings = run.settings;
  settings.day_switch.Assign(argument);
  CalendarDay chosen{};
  if (!ReadDaySwitch(argument.substr(2), DayOf(run.platform.ReadClock()), chosen)) {
    ReportError(run, ErrorCode::kNoSuchDay);
  }
  settings.chosen_day = chosen;
}

void TakeSwitch(RunContext& run, std::string_view argument) {
  RunSettings& settings = run.settings;
  const char second = argument.size() > 1 ? argument[1] : '\0';
  const char third = argument.size() > 2 ? argument[2] : '\0';
  // The tests do not exclude each other, but no character passes two of them.
  if (second == '?' || Is(second, 'H')) ReportError(run, ErrorCode::kUsage);
  if (Is(second, 'X')) settings.excluded_screen = ReadNumber16(argument.substr(2));
  if (Is(second, 'F')) settings.forum_number.Assign(argument.substr(2));
  if (Is(second, 'N') && Is(third, 'S')) settings.screens_wanted = false;
  if (Is(second, 'N') && Is(third, 'I')) settings.import_wanted = false;
  if (Is(second, 'D')) TakeChosenDay(run, argument);
  if (second >= '0' && second <= '9') {
    // Display mode comes first, so that error 6 is never logged.
    settings.display_mode = true;
    settings.screen_number = ReadNumber16(argument.substr(1));
    if (settings.screen_number > kHighestScreen) ReportError(run, ErrorCode::kNoSuchScreen);
  }
}

}  // namespace

void ParseCommandLine(RunContext& run, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    const LongOptionUse long_option = TakeLongOption(run.settings, argv[i], next);
    if (long_option == LongOptionUse::kValueMissing) ReportError(run, ErrorCode::kUsage);
    if (long_option == LongOptionUse::kRefused) ReportError(run, ErrorCode::kOptionRefused);
    if (long_option == LongOptionUse::kTakenWithNext) ++i;
    if (long_option != LongOptionUse::kNone) continue;
    if (IsSwitch(argument)) {
      TakeSwitch(run, argument);
    } else {
      run.settings.configuration_path.Assign(argument);
    }
  }
}

void NoteProgramDirectory(RunSettings& settings, const char* argument0) {
  // Argument 0 is copied into the field first and then cut after its last
  // separator, so that the directory ends with one even when the path was
  // longer than the field.
  const decltype(settings.program_directory) copy(argument0);
  settings.program_directory.Assign(FolderPartOf(copy.view()));
}

}  // namespace xferview
