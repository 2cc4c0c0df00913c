#include "run/command_line.h"

#include <string>
#include <string_view>

#include "run/command_arguments.h"
#include "run/day_switch.h"
#include "run/error_report.h"
#include "run/folder_part.h"
#include "run/nearest_option.h"
#include "text/decimal_digits.h"
#include "text/number_reading.h"

namespace xferview {

namespace {

constexpr int kHighestScreen = 8;

bool Is(char c, char upper) { return c == upper || c == upper - 'A' + 'a'; }

// /DYYYY-MM-DD or /D-N. A day that cannot be taken is refused at once,
// before the configuration or the log is read.
void TakeChosenDay(RunContext& run, std::string_view argument) {
  RunSettings& settings = run.settings;
  settings.day_switch.Assign(argument);
  CalendarDay chosen{};
  if (!ReadDaySwitch(argument.substr(2), DayOf(run.platform.ReadClock()), chosen)) {
    FailRun(run, ErrorCode::kNoSuchDay);
  }
  settings.chosen_day = chosen;
}

// Takes a switch into the settings; false for a switch that sets nothing
// (a mistyped one, such as /N1 or /Q), which is ignored as it always was.
bool TakeSwitch(RunContext& run, std::string_view argument) {
  RunSettings& settings = run.settings;
  const char second = argument.size() > 1 ? argument[1] : '\0';
  const char third = argument.size() > 2 ? argument[2] : '\0';
  // The tests do not exclude each other, but no character passes two of them.
  bool taken = false;
  if (second == '?' || Is(second, 'H')) FailRun(run, ErrorCode::kUsage);
  if (Is(second, 'X')) {
    settings.excluded_screen = ReadNumber16(argument.substr(2));
    taken = true;
  }
  if (Is(second, 'F')) {
    settings.forum_number.Assign(argument.substr(2));
    taken = true;
  }
  if (Is(second, 'N') && Is(third, 'S')) {
    settings.screens_wanted = false;
    taken = true;
  }
  if (Is(second, 'N') && Is(third, 'I')) {
    settings.import_wanted = false;
    taken = true;
  }
  if (Is(second, 'D')) {
    TakeChosenDay(run, argument);
    taken = true;
  }
  if (IsDecimalDigit(second)) {
    // Display mode comes first, so that error 6 is never logged.
    settings.display_mode = true;
    settings.screen_number = ReadNumber16(argument.substr(1));
    if (settings.screen_number > kHighestScreen) FailRun(run, ErrorCode::kNoSuchScreen);
    taken = true;
  }
  return taken;
}

// An argument shown in a warning: no longer than a path may be, and with
// control characters as "?", so that it cannot move the terminal's cursor.
constexpr std::size_t kLongestArgumentShown = 127;

std::string ShownArgument(std::string_view argument) {
  std::string shown;
  for (const char c : argument.substr(0, kLongestArgumentShown)) {
    const auto byte = static_cast<unsigned char>(c);
    shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  return shown;
}

// One line on standard error that names an ignored argument and says why;
// standard output stays as it was without the argument.
void WarnIgnored(RunContext& run, std::string_view argument, std::string_view why) {
  run.platform.WriteStandardError("xferview: ignored " + ShownArgument(argument) + ": " + std::string(why) + "\n");
}

// A long option as it was given: "--days=0", or "--days 0" when the value
// was the next argument.
void NameAsGiven(FixedText<RunSettings::kLongPathCapacity + 16>& named, const CommandArgument& argument) {
  named.Assign(argument.text);
  if (argument.text.find('=') == std::string_view::npos) {
    named.Append(" ");
    named.Append(argument.value);
  }
}

}  // namespace

void ParseCommandLine(RunContext& run, int argc, const char* const* argv) {
  // --quiet-after as given, refused at the end when no history tells the
  // last transfers of earlier days.
  decltype(run.settings.refused_option) quiet_after;
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    switch (argument.kind) {
      case CommandArgument::Kind::kSwitch:
        if (!TakeSwitch(run, argument.text)) {
          WarnIgnored(run, argument.text, "no such switch (xferview --help lists them)");
        }
        break;
      case CommandArgument::Kind::kPath: run.settings.configuration_path.Assign(argument.text); break;
      case CommandArgument::Kind::kLongOption:
        // The run took it before its first line (TakeLongOptions); taken
        // again, the value is the same.
        if (argument.option->take != nullptr && !argument.option->take(run.settings, argument.value)) {
          NameAsGiven(run.settings.refused_option, argument);
          FailRun(run, ErrorCode::kOptionRefused);
        }
        if (argument.option->name == "--quiet-after") NameAsGiven(quiet_after, argument);
        break;
      case CommandArgument::Kind::kUnknownOption:
        // A mistyped option would otherwise run the whole run without what
        // it asked for (--dyr-run would post the report).
        run.settings.refused_option.Assign(ShownArgument(argument.text));
        run.unknown_option = true;
        run.nearest_option = NearestLongOption(argument.text);
        FailRun(run, ErrorCode::kOptionRefused);
      case CommandArgument::Kind::kMissingValue: FailRun(run, ErrorCode::kUsage);
    }
  }
  if (!quiet_after.empty() && run.settings.history_path.empty()) {
    run.settings.refused_option = quiet_after;
    FailRun(run, ErrorCode::kOptionRefused);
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
