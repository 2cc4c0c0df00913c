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

// Runs of several program directories may share one history file: each
// takes the lock of the lock file beside it, the file's path with this
// added, for its read and rewrite, and waits for it at most
// kHistoryLockSeconds; an update takes a fraction of a second.
inline constexpr const char* kHistoryLockSuffix = ".lock";
inline constexpr int kHistoryLockSeconds = 30;

// The run's row of today: the day (of /D, or the clock's), the network name
// in UTF-8, the log type's letters, both counts, the time of the stamp.
HistoryRow RowOfRun(const RunSettings& settings, const TransferSummary& summary, Platform& platform);

// Records today's figures of the run's network in the history file of
// settings.history_path: a row of that day and network is replaced, with
// one run more; else the row is put in its place by day and network. The
// file is read in one pass and replaced whole (written beside, synced,
// renamed in) under the history's own lock, what killed runs left beside
// it removed first; rows that cannot be read are kept as they stand and
// named in one warning line on `console`. Error 21, its reason telling
// why, when the lock is not had, the file cannot be read or replaced, a
// line of it is longer than any row, or its first line is not the header
// (a file of another program, never written); the old file then stays,
// and only the wait for the lock is printed.
// Once recorded, `days` holds the last kChartDays days of the run's network
// as the file now holds them; a failure leaves it as it was.
Failure RecordHistory(Platform& platform, TextStream& console, const RunSettings& settings,
                      const TransferSummary& summary, std::vector<DayFigures>& days);

}  // namespace xferview
