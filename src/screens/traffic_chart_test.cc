/*
 * Checks the chart by reading the finished HTML back: a regular expression collects the bars, and
 * plain searches look for labels, captions and table rows. Most of the chart tests use days ending
 * on January 3, 1994, with counts computed from the day's index, so the expected scale and heights
 * can be worked out by hand. The markup is matched literally, so a change to the order or spelling
 * of attributes breaks these tests even if the picture stays the same.
 */
#include "screens/traffic_chart.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace xferview {
namespace {

struct Bar {
  std::string kind;
  std::string day;
  double y;
  double height;
  std::string title;
};

// Returns the bars in document order, which is imported before exported for each day. The legend's
// swatches share the class names but have no data-day, so they are not matched. The width of 9 is
// written out in the pattern and has to follow kChartBarWidth.
std::vector<Bar> BarsOf(const std::string& html) {
  const std::regex bar(
      "<rect class=\"(imported|exported)\" data-day=\"([0-9-]+)\" x=\"[0-9.]+\" y=\"([0-9.]+)\" width=\"9\" "
      "height=\"([0-9.]+)\"><title>([^<]*)</title></rect>");
  std::vector<Bar> bars;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), bar); it != std::sregex_iterator(); ++it) {
    bars.push_back({(*it)[1], (*it)[2], std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  }
  return bars;
}

// Thirty days to Monday, January 3, 1994; December 20 to 23 without a row.
std::vector<DayFigures> ThirtyDays() {
  // Index 0 is December 5, so the days skipped below are indexes 15 to 18, which leaves 26
  // recorded. Imported peaks at 40 (27 * 3 = 81, 81 % 41 = 40) and exported at 28 (index 4).
  std::vector<DayFigures> days = DaysUpTo(MakeDay(1994, 1, 3), 30);
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (days[i].day.month == 12 && days[i].day.day >= 20 && days[i].day.day <= 23) continue;
    days[i].recorded = true;
    days[i].imported = static_cast<long>(i * 3 % 41);
    days[i].exported = static_cast<long>(i * 7 % 29);
  }
  return days;
}

TEST(ChartScaleTop, OneTwoOrFiveTimesAPowerOfTenAtLeastFive) {
  // The pairs sit on both sides of the steps: 5 and 10 are their own tops, while 6, 11, 51 and 201
  // go on to the next one.
  const std::pair<long, long> cases[] = {{0, 5},   {1, 5},    {5, 5},     {6, 10},        {10, 10},  {11, 20},
                                         {40, 50}, {51, 100}, {199, 200}, {32767, 50000}, {201, 500}};
  for (const auto& [largest, top] : cases) EXPECT_EQ(ChartScaleTop(largest), top) << largest;
}

TEST(TrafficChart, TwoBarsForEachRecordedDayWithHeightsInProportion) {
  const std::vector<DayFigures> days = ThirtyDays();
  const std::string html = TrafficChartHtml("MetroNet", days);
  const std::vector<Bar> bars = BarsOf(html);
  // A failed count ends the test here, before the bars are read by position below.
  ASSERT_EQ(bars.size(), 2u * 26u);
  // The largest value is 40, so the scale's top is 50.
  const double per_message = static_cast<double>(kChartPlotHeight) / 50;
  std::size_t at = 0;
  for (const DayFigures& day : days) {
    if (!day.recorded) continue;
    const std::string text = DayText(day.day);
    for (const auto& [kind, value] :
         {std::pair<std::string, long>{"imported", day.imported}, {"exported", day.exported}}) {
      // The index moves on by one for each kind, so this also checks the order of the bars.
      const Bar& b = bars.at(at++);
      EXPECT_EQ(b.kind, kind);
      EXPECT_EQ(b.day, text);
      EXPECT_NEAR(b.height, value * per_message, 0.01) << text;
      EXPECT_NEAR(b.y + b.height, 28 + kChartPlotHeight, 0.01);  // every bar stands on the axis
      EXPECT_EQ(b.title.substr(b.title.find(':')), ": " + std::to_string(value) + " " + kind);
    }
  }
  // A recorded count of 0 still gets its bar, with no height but with a title.
  EXPECT_EQ(bars.front().title, "Sun 1993-12-05: 0 imported");
  // The scale: 0 to 50 in steps of 10.
  for (const char* step : {">0</text>", ">10</text>", ">20</text>", ">30</text>", ">40</text>", ">50</text>"}) {
    EXPECT_NE(html.find(std::string("text-anchor=\"end\"") + step), std::string::npos) << step;
  }
  // The days of the month under the bars, and where each month begins.
  EXPECT_NE(html.find("text-anchor=\"middle\">5</text>"), std::string::npos);
  // December is named because its 5th fills the first slot, January because its 1st is among the
  // days.
  EXPECT_NE(html.find("text-anchor=\"middle\">Dec 1993</text>"), std::string::npos);
  EXPECT_NE(html.find("text-anchor=\"middle\">Jan 1994</text>"), std::string::npos);
}

TEST(TrafficChart, TheTableHoldsTheSameNumbersAndBlankDays) {
  const std::vector<DayFigures> days = ThirtyDays();
  const std::string html = TrafficChartHtml("Net <East> & \"West\"", days);
  EXPECT_NE(html.find("<caption>Messages of Net &lt;East&gt; &amp; &quot;West&quot; by day</caption>"),
            std::string::npos);
  EXPECT_NE(html.find("<figcaption>Net &lt;East&gt; &amp; &quot;West&quot;: messages of the last 30 days"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Mon 1993-12-20</th><td>-</td><td>-</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Mon 1994-01-03</th><td>" + std::to_string(days.back().imported) +
                      "</td><td>" + std::to_string(days.back().exported) + "</td></tr>"),
            std::string::npos);
  // The heading row uses scope="col" and is not counted, so 30 means one row for each day, the
  // four blank ones included.
  const std::regex row("<tr><th scope=\"row\">");
  EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), row), std::sregex_iterator()), 30);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("href"), std::string::npos);
}

// A day whose exported count stands above every imported count: the scale
// is that of the exported bars, and every bar stays inside the plot.
TEST(TrafficChart, TheScaleTakesExportedCountsAboveEveryImportedOne) {
  std::vector<DayFigures> days = DaysUpTo(MakeDay(1994, 1, 3), 30);
  for (std::size_t i = 0; i < days.size(); ++i) {
    days[i].recorded = true;
    days[i].imported = static_cast<long>(i % 4);
    days[i].exported = static_cast<long>(i % 6);
  }
  // Imported stays at 3 or less and the other exported counts at 5 or less. A scale taken from
  // imported alone would have a top of 5 and draw this bar 43 * 160 / 5 = 1376 high.
  days[12].exported = 43;
  const std::string html = TrafficChartHtml("MetroNet", days);
  EXPECT_NE(html.find("text-anchor=\"end\">50</text>"), std::string::npos);
  const std::vector<Bar> bars = BarsOf(html);
  ASSERT_EQ(bars.size(), 2u * 30u);
  for (const Bar& b : bars) {
    EXPECT_GE(b.y, 28) << b.title;
    EXPECT_LE(b.height, kChartPlotHeight) << b.title;
  }
  // With two bars a day, position 25 is the exported bar of index 12: 43 * 160 / 50 = 137.6.
  EXPECT_NEAR(bars[2 * 12 + 1].height, 43.0 * kChartPlotHeight / 50, 0.01);
}

// With no recorded day the largest value stays 0, and the scale falls back to its least top.
TEST(TrafficChart, NothingRecordedDrawsNoBarOnAScaleOfFive) {
  const std::string html = TrafficChartHtml("MetroNet", DaysUpTo(MakeDay(1994, 1, 3), 30));
  EXPECT_TRUE(BarsOf(html).empty());
  EXPECT_NE(html.find("text-anchor=\"end\">5</text>"), std::string::npos);
}

}  // namespace
}  // namespace xferview
