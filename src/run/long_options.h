// The long options of the command line (--html FILE, --html=FILE), by one
// table: a new option is one row of long_options.cc.
#pragma once

#include <string_view>

#include "run/run_settings.h"

namespace xferview {

// The most days that --days shows: ten years.
inline constexpr int kMostStatsDays = 3660;

// What an argument is to the long options.
enum class LongOptionUse {
  kNone,          // not a long option of the table
  kTaken,         // the option with its value inside (--html=FILE), or one without a value
  kTakenWithNext, // the option, and the next argument as its value (--html FILE)
  kValueMissing,  // an option that takes a value, given none
  kRefused        // a value that the option cannot take (--days 0); settings.refused_option names it
};

// Takes `argument` into `settings` when it is a long option of the table;
// `next` is the argument after it, or nullptr when there is none.
LongOptionUse TakeLongOption(RunSettings& settings, const char* argument, const char* next);

// Takes every long option of arguments 1 to argc - 1, skipping their
// values, before anything is printed; one without its value, or with one
// that it cannot take, is left to ParseCommandLine to refuse.
void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv);

// Whether `argument` is the long option `name` ("--stats"), in either form.
bool NamesLongOption(std::string_view argument, std::string_view name);

// The summary goes to standard output, so the console goes to standard error.
bool JsonToStandardOutput(const RunSettings& settings);

}  // namespace xferview
