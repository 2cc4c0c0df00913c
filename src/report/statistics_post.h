// --stats with --packet: the tables of the history posted to the network's
// echo, as sysops post their weekly and monthly figures.
#pragma once

#include "base/run_settings.h"
#include "platform/platform.h"
#include "report/ftn_packet.h"
#include "report/history_statistics.h"

namespace xferview {

// An echomail of --area from "XFERVIEW" at --address to --to, whose text is
// the tables as --stats prints them and whose subject names the networks
// of the history and the days shown: "MetroNet statistics, 2025-05-04 to
// 2025-06-02", or the one day, "MetroNet statistics, 2025-06-02". The
// serial is left to PostPacket.
PacketMessage StatisticsPacketMessage(Platform& platform, const RunSettings& settings,
                                      const HistoryStatistics& statistics);

}  // namespace xferview
