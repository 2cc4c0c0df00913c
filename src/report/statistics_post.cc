#include "report/statistics_post.h"

#include <string>

#include "report/post_packet.h"
#include "report/statistics_output.h"
#include "text/utf8_text.h"

namespace xferview {

namespace {

// The networks of the history, in order of name, and the first and the
// last day that the tables show.
std::string StatisticsSubject(const HistoryStatistics& statistics) {
  std::string networks;
  for (const NetworkHistory& network : statistics.networks) {
    if (!networks.empty()) networks += ", ";
    networks += Utf8ToCp437Text(network.network);
  }
  if (networks.empty()) networks = "Mail";
  CalendarDay first = statistics.today;
  if (!statistics.networks.empty() && !statistics.networks.front().days.empty()) {
    first = statistics.networks.front().days.front().day;
  }
  return networks + " statistics, " + DayText(first) + " to " + DayText(statistics.today);
}

}  // namespace

PacketMessage StatisticsPacketMessage(Platform& platform, const RunSettings& settings,
                                      const HistoryStatistics& statistics) {
  CollectedText body;
  PrintStatisticsTables(body, statistics);
  return BoardMessage(platform, settings, StatisticsSubject(statistics), body.text(), "XFERVIEW statistics");
}

}  // namespace xferview
