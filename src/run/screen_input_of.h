// What the screens of a run are given: their input from the run's
// settings, the summary of its log and the clock, and the files that they
// are written to.
#pragma once

#include "run/run_context.h"
#include "screens/news_screens.h"
#include "screens/screen_input.h"

namespace xferview {

// The screens' input, read from the clock at this call: today (the day of
// /D, else the clock's) and the time of day.
ScreenInput ScreenInputOf(const RunContext& run);

// The run's news files, its page of --html and the days of the page's
// chart; they point into the run, which outlives the screens.
NewsFiles NewsFilesOf(const RunContext& run);

}  // namespace xferview
