// The report, or the --stats tables, posted as a FidoNet packet into the
// local inbound of the board's tosser (--packet), which tosses it into the
// board's own message base.
#pragma once

#include <cstdint>
#include <string>

#include "base/failure.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "report/ftn_packet.h"

namespace xferview {

// The last MSGID serial that a run gave, in the program directory: eight
// hex digits and a line end.
inline constexpr const char* kSerialFileName = "XFERVIEW.MID";

// A message from "XFERVIEW" at --address to --to, a netmail or, with
// --area, an echomail, written at the clock's time, with `subject`, `body`
// (CP437, '\n' line ends) and, for echomail, `origin` on its Origin line.
PacketMessage BoardMessage(Platform& platform, const RunSettings& settings, std::string subject, std::string body,
                           std::string origin);

// The message of the report: from "XFERVIEW" at --address to --to, a
// netmail or, with --area, an echomail; the text is the report message's
// body, the time the clock's. The serial is left to PostPacket.
PacketMessage ReportPacketMessage(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                                  const char* subject, const char* details, const char* silent_since = "");

// Gives `message` the next serial, records it in the program directory,
// and writes the packet into the folder of --packet under a name that no
// tosser picks up, syncs it and renames it to a new "<8 hex>.pkt" (the
// serial, or the next one whose name is free), then syncs the folder. The
// rename never replaces a packet: where one took the name since the look,
// the next serial is recorded and tried, a few thousand at most. The run
// holds its turn in the program directory. Error 26 when the folder is
// missing, is no folder, has no free name, or the packet or the serial
// cannot be written whole; nothing of the packet is left then, under
// either name, and the reason is given. `posted_name` takes the packet's
// file name.
Failure PostPacket(Platform& platform, const RunSettings& settings, PacketMessage& message, std::string& posted_name);

}  // namespace xferview
