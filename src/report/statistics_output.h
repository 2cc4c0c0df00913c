// --stats: the figures of a history file as tables on the console, or as
// one JSON object.
#pragma once

#include <string>

#include "report/history_statistics.h"
#include "text/text_stream.h"

namespace xferview {

// For each network: its days, one line each (a day without a row shown as
// "-"), their total, then its weeks and its months with their totals.
void PrintStatisticsTables(TextStream& console, const HistoryStatistics& statistics);

// The same figures as one JSON object, in ASCII, with a line end.
std::string StatisticsJson(const HistoryStatistics& statistics, std::string_view path);

}  // namespace xferview
