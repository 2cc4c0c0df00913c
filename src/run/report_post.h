// Where the report goes: to the UTI programs, or with --packet as a
// FidoNet packet into the tosser's local inbound.
#pragma once

#include "report/ftn_packet.h"
#include "run/run_context.h"

namespace xferview {

// Refuses, as error 23 before anything is read, a --packet without the
// --address that it needs, and (`echomail_only`, for --stats) one without
// --area.
void CheckPacketOptions(RunContext& run, bool echomail_only);

// Posts the report of the run's summary: through the UTI programs, or as a
// packet. The run holds its turn in the program directory. `silent_since`,
// when not empty, names the last transfer of a silent network first.
void PostReport(RunContext& run, const char* silent_since);

// Posts `message` as a packet (error 26 when it cannot be), and says so on
// the console unless `quiet`.
void PostPacketOfRun(RunContext& run, PacketMessage& message, bool quiet);

}  // namespace xferview
