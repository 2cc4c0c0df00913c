// The history file of --history: one row per day and network, which each
// run that finds today's transfer brings up to date.
#pragma once

#include <vector>

#include "base/failure.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "report/day_figures.h"
#include "text/text_stream.h"

namespace xferview {

// The days that the chart of the web page shows.
inline constexpr int kChartDays = 30;

// The run's row of today: the day (of /D, or the clock's), the network name
// in UTF-8, the log type's letters, both counts, the time of the stamp.
HistoryRow RowOfRun(const RunSettings& settings, const TransferSummary& summary, Platform& platform);

// Records today's figures of the run's network in the history file of
// settings.history_path: a row of that day and network is replaced, with
// one run more; else the row is put in its place by day and network. The
// file is read in one pass and replaced whole (written beside, synced,
// renamed in); rows that cannot be read are kept as they stand and named in
// one warning line on `console`. Error 21 when the file cannot be read or
// replaced; the old file then stays, and nothing is printed. The run holds
// its turn of the program directory meanwhile.
// Once recorded, `days` holds the last kChartDays days of the run's network
// as the file now holds them; a failure leaves it as it was.
Failure RecordHistory(Platform& platform, TextStream& console, const RunSettings& settings,
                      const TransferSummary& summary, std::vector<DayFigures>& days);

}  // namespace xferview
