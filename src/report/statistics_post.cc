#include "report/statistics_post.h"

#include <string>

#include "base/calendar_day.h"
#include "report/history_row.h"
#include "report/post_packet.h"
#include "report/statistics_output.h"
#include "text/utf8_text.h"

namespace xferview {

namespace {

// The networks of the history, in order of name, and the first and the
// last day that the tables show (one day alone when they show one).
std::string StatisticsSubject(const HistoryStatistics& statistics) {
  std::string networks;
  CalendarDay first = statistics.today;
  for (const NetworkHistory& network : statistics.networks) {
    if (!networks.empty()) networks += ", ";
    networks += Utf8ToCp437Text(network.network);
    if (!network.days.empty() && DayNumber(network.days.front().day) < DayNumber(first)) {
      first = network.days.front().day;
    }
  }
  if (networks.empty()) networks = "Mail";
  const std::string last = DayText(statistics.today);
  const std::string period = DayNumber(first) == DayNumber(statistics.today) ? last : DayText(first) + " to " + last;
  return networks + " statistics, " + period;
}

}  // namespace

PacketMessage StatisticsPacketMessage(Platform& platform, const RunSettings& settings,
                                      const HistoryStatistics& statistics) {
  CollectedText body;
  PrintStatisticsTables(body, statistics);
  return BoardMessage(platform, settings, StatisticsSubject(statistics), body.text(), "XFERVIEW statistics");
}

}  // namespace xferview
