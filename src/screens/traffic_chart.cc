/*
 * Turns a list of days into an HTML figure that holds an inline SVG bar chart and a hidden table
 * of the same counts. The largest count among the recorded days is rounded up to a scale top, and
 * bars and grid are both measured against that one top, so they must be given the same value. The
 * helpers append their markup to a single growing string, so the order of the calls is also the
 * order of painting.
 */
#include "screens/traffic_chart.h"

#include <cstdio>

#include "text/html_text.h"

namespace xferview {

namespace {

// Room for the scale's numbers on the left, the legend above, the days'
// numbers and months below.
constexpr int kLeft = 48;
constexpr int kRight = 8;
constexpr int kTop = 28;
constexpr int kBottom = 40;
// The scale's top has to divide by this without a remainder, since AppendScale divides whole
// numbers. Tops of 5, 10, 20 and 50 do; with 4 steps a top of 10 would be labelled 8.
constexpr int kScaleSteps = 5;
constexpr long kLeastTop = 5;

constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Two decimals put a point into the text, so the stripping of zeros stops there at the latest:
// 160.00 becomes "160." and then "160", and 137.60 becomes "137.6".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  return number;
}

std::string NamedDay(const CalendarDay& day) { return std::string(kWeekdayNames[day.weekday]) + " " + DayText(day); }

long Clamped(long value) { return value < 0 ? 0 : value; }

// SVG's y grows downwards, so a bar is placed by its top edge and reaches down to the axis at 28 +
// 160 = 188. A value of 40 under a top of 50 is 128 high and starts at y 60. A negative value is
// drawn with no height, though its title gives the number unchanged. The divisor `top` must not be
// 0; ChartScaleTop returns at least 5.
void AppendBar(std::string& svg, const char* kind, const DayFigures& day, long value, long top, double x) {
  const double height = static_cast<double>(Clamped(value)) * kChartPlotHeight / static_cast<double>(top);
  svg += "<rect class=\"" + std::string(kind) + "\" data-day=\"" + DayText(day.day) + "\" x=\"" + Number(x) +
         "\" y=\"" + Number(kTop + kChartPlotHeight - height) + "\" width=\"" + std::to_string(kChartBarWidth) +
         "\" height=\"" + Number(height) + "\"><title>" + NamedDay(day.day) + ": " + std::to_string(value) + " " +
         kind + "</title></rect>\n";
}

void AppendScale(std::string& svg, long top, int plot_width) {
  for (int step = 0; step <= kScaleSteps; ++step) {
    const long value = top / kScaleSteps * step;
    // Step 0 lies on the axis at y 188 and step 5 at y 28, with 32 units between lines.
    const double y = kTop + kChartPlotHeight - static_cast<double>(kChartPlotHeight) * step / kScaleSteps;
    svg += "<line class=\"grid\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft + plot_width) +
           "\" y1=\"" + Number(y) + "\" y2=\"" + Number(y) + "\"/>\n";
    svg += "<text class=\"scale\" x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + Number(y + 4) +
           "\" text-anchor=\"end\">" + std::to_string(value) + "</text>\n";
  }
}

void AppendDayLabels(std::string& svg, const std::vector<DayFigures>& days) {
  for (std::size_t i = 0; i < days.size(); ++i) {
    const CalendarDay& day = days[i].day;
    // The middle of the slot, where the day's two bars meet: 48 + 11 = 59 for the first day, 81
    // for the second.
    const int centre = kLeft + static_cast<int>(i) * kChartSlotWidth + kChartSlotWidth / 2;
    svg += "<text class=\"day\" x=\"" + std::to_string(centre) + "\" y=\"" +
           std::to_string(kTop + kChartPlotHeight + 14) + "\" text-anchor=\"middle\">" + std::to_string(day.day) +
           "</text>\n";
    // The first slot names its month even in mid-month; otherwise the days before the next 1st
    // would have none.
    if (i == 0 || day.day == 1) {
      svg += "<text class=\"month\" x=\"" + std::to_string(centre) + "\" y=\"" +
             std::to_string(kTop + kChartPlotHeight + 30) + "\" text-anchor=\"middle\">" +
             kMonthAbbreviations[day.month - 1] + " " + std::to_string(day.year) + "</text>\n";
    }
  }
}

void AppendLegend(std::string& svg) {
  svg += "<rect class=\"imported\" x=\"" + std::to_string(kLeft) +
         "\" y=\"6\" width=\"10\" height=\"10\"/>"
         "<text x=\"" +
         std::to_string(kLeft + 14) + "\" y=\"15\">imported</text>\n";
  svg += "<rect class=\"exported\" x=\"" + std::to_string(kLeft + 90) +
         "\" y=\"6\" width=\"10\" height=\"10\"/>"
         "<text x=\"" +
         std::to_string(kLeft + 104) + "\" y=\"15\">exported</text>\n";
}

void AppendTable(std::string& html, std::string_view network, const std::vector<DayFigures>& days) {
  // Out of sight, but read by screen readers, which cannot read the bars.
  html +=
      "<table class=\"chart-numbers\" style=\"position:absolute;width:1px;height:1px;overflow:hidden;"
      "clip:rect(0 0 0 0);white-space:nowrap\">\n<caption>Messages of ";
  AppendHtmlText(html, network);
  html +=
      " by day</caption>\n<tr><th scope=\"col\">Day</th><th scope=\"col\">Imported</th>"
      "<th scope=\"col\">Exported</th></tr>\n";
  for (const DayFigures& day : days) {
    html += "<tr><th scope=\"row\">" + NamedDay(day.day) + "</th>";
    // The dash keeps a day without a record apart from a recorded count of 0.
    if (day.recorded) {
      html += "<td>" + std::to_string(day.imported) + "</td><td>" + std::to_string(day.exported) + "</td></tr>\n";
    } else {
      html += "<td>-</td><td>-</td></tr>\n";
    }
  }
  html += "</table>\n";
}

}  // namespace

long ChartScaleTop(long largest) {
  long top = kLeastTop;
  // The break leaves only the inner loop, and the outer condition then ends the search. For 201
  // the tops tried are 10, 20, 50, 100, 200 and 500, and 500 is returned.
  for (long power = 1; top < largest; power *= 10) {
    for (const long factor : {1L, 2L, 5L}) {
      top = factor * power * 10;
      if (top >= largest) break;
    }
  }
  return top;
}

std::string TrafficChartHtml(std::string_view network, const std::vector<DayFigures>& days) {
  long largest = 0;
  for (const DayFigures& day : days) {
    if (!day.recorded) continue;
    if (day.imported > largest) largest = day.imported;
    if (day.exported > largest) largest = day.exported;
  }
  const long top = ChartScaleTop(largest);
  // Unrecorded days count too: 30 days give a plot 660 wide and a picture of 716 by 228.
  const int plot_width = static_cast<int>(days.size()) * kChartSlotWidth;
  const int width = kLeft + plot_width + kRight;
  const int height = kTop + kChartPlotHeight + kBottom;

  // On a window narrower than the chart, the chart shrinks to its width as
  // one picture, bars, scale and labels together.
  std::string html =
      "<figure class=\"traffic-chart\" style=\"font-family:monospace;margin:16px min(40px,5vw)\">\n<figcaption>";
  AppendHtmlText(html, network);
  html += ": messages of the last " + std::to_string(days.size()) + " days</figcaption>\n";
  html += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
          std::to_string(height) + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
          "\" style=\"display:block;max-width:100%;height:auto\" aria-hidden=\"true\" font-family=\"monospace\" "
          "font-size=\"10\" fill=\"currentColor\">\n"
          "<style>.imported{fill:#55FFFF}.exported{fill:#FFFF55}.grid{stroke:#555555;stroke-width:1}</style>\n";
  AppendLegend(html);
  AppendScale(html, top, plot_width);
  // Bars come after the scale so that they cover the grid lines. Their x follows from the index,
  // so a skipped day leaves a gap and the later bars still stand above their labels.
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DayFigures& day = days[i];
    if (!day.recorded) continue;
    const double slot = kLeft + static_cast<double>(i) * kChartSlotWidth;
    AppendBar(html, "imported", day, day.imported, top, slot + 2);
    AppendBar(html, "exported", day, day.exported, top, slot + 2 + kChartBarWidth);
  }
  AppendDayLabels(html, days);
  html += "</svg>\n";
  AppendTable(html, network, days);
  html += "</figure>\n";
  return html;
}

}  // namespace xferview
