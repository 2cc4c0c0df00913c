// The bar chart of a network's last days for the web page: inline SVG,
// imported and exported side by side for each day, the days on the x axis,
// a scale on the y axis, each bar's value in its <title>, and a table of
// the same numbers for screen readers. UTF-8, no script, nothing fetched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/day_figures.h"

namespace xferview {

// The chart's geometry, in SVG user units: each day has a slot of
// kChartSlotWidth with its two bars of kChartBarWidth; a bar of the scale's
// top value is kChartPlotHeight high.
inline constexpr int kChartSlotWidth = 22;
inline constexpr int kChartBarWidth = 9;
inline constexpr int kChartPlotHeight = 160;

// The top of the y scale for the largest value: 1, 2 or 5 times a power
// of ten, at least 5, so that its five steps are whole numbers.
long ChartScaleTop(long largest);

// The chart of `days` (oldest first) of the network `network` (UTF-8) as an
// HTML fragment: a <figure> that holds the <svg> and the <table>. A day
// without a row has no bars and "-" in the table. Each bar is a <rect>
// with class "imported" or "exported" and data-day="YYYY-MM-DD".
std::string TrafficChartHtml(std::string_view network, const std::vector<DayFigures>& days);

}  // namespace xferview
