// The long options of the command line: "--name", or for an option that
// takes a value "--name VALUE" and "--name=VALUE". They all stand in one
// table, which the parse, the questions answered before the run and the
// test of the help text read.
#pragma once

#include <span>
#include <string_view>

#include "run/run_context.h"

namespace xferview {

struct LongOption {
  std::string_view name;        // with its "--"
  std::string_view value_name;  // as the help text names it ("FILE"); empty: takes no value
  // Takes the option and its value into the run; nullptr for the questions
  // "--help" and "--version", which are answered before the run begins.
  void (*take)(RunContext& run, std::string_view value);

  bool TakesValue() const { return !value_name.empty(); }
};

// Every long option, in the order of the help text.
std::span<const LongOption> LongOptions();

// The row of `name` ("--help") among `options`, or nullptr.
const LongOption* FindLongOption(std::string_view name, std::span<const LongOption> options = LongOptions());

}  // namespace xferview
