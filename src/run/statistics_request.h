// --stats FILE: the figures of a history file, printed without anything
// else of a run (no banner, no configuration, no log).
#pragma once

#include "run/run_context.h"

namespace xferview {

// Whether any argument is --stats.
bool AsksForStatistics(int argc, const char* const* argv);

// Prints the tables of the history file, or with --json the same as JSON
// in the file of --json or, for "-", on standard output. The sysop is at
// the console, as in display mode: a failure is told there (error 18 for
// JSON that cannot be written, 22 for a history that cannot be read, 23 for
// a refused option) and nothing goes to the error log.
void AnswerStatisticsRequest(RunContext& run, int argc, const char* const* argv);

}  // namespace xferview
