// The long options of the command line: "--name", or for an option that
// takes a value "--name VALUE" and "--name=VALUE". They all stand in one
// table (long_options.cc): the parse, the questions answered before the
// run, the options taken before the first line is printed and the test of
// the help text read it. A new option is one row there.
#pragma once

#include <span>
#include <string_view>

#include "base/run_settings.h"

namespace xferview {

// The most days that --days shows: ten years.
inline constexpr int kMostStatsDays = 3660;
// The most hours that --quiet-after takes: a year.
inline constexpr int kMostQuietHours = 8760;

struct LongOption {
  std::string_view name;        // with its "--"
  std::string_view value_name;  // as the help text names it ("FILE"); empty: takes no value
  // Takes the option into the settings, given its value (nullptr for an
  // option without one); the text lasts the run. False when the option
  // cannot take that value (--days 0). nullptr for the questions "--help"
  // and "--version", which are answered before the run begins.
  bool (*take)(RunSettings& settings, const char* value);

  bool TakesValue() const { return !value_name.empty(); }
};

// Every long option, in the order of the help text.
std::span<const LongOption> LongOptions();

// The row of `name` ("--help") among `options`, or nullptr.
const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> options = LongOptions());

// Takes every long option of arguments 1 to argc - 1, skipping their
// values, before anything is printed; one without its value, or with one
// that it cannot take, is left to ParseCommandLine to refuse, and nothing
// is warned of here.
void TakeLongOptions(RunSettings& settings, int argc, const char* const* argv);

// The summary goes to standard output, so the console goes to standard error.
bool JsonToStandardOutput(const RunSettings& settings);

}  // namespace xferview
