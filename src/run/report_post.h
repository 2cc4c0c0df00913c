// Where the report goes: to the UTI programs, or with --packet as a
// FidoNet packet into the tosser's local inbound.
#pragma once

#include "base/posted_message.h"
#include "report/ftn_packet.h"
#include "run/run_context.h"

namespace xferview {

// Refuses, as error 23 before anything is read, a --packet without the
// --address that it needs, and (`echomail_only`, for --stats) one without
// --area.
void CheckPacketOptions(RunContext& run, bool echomail_only);

// The board's own posts that the program directory records, for the
// reader of a log that counts them as imported (type S), and whether each
// still waits in the folder of --packet. The record is read whether or not
// this run has --packet: a board that has stopped posting has the last
// posts in the tosser's next runs. Without --packet no post waits. A
// record that cannot be read is warned of; the posts are counted then.
PostedMessages RecordedPosts(RunContext& run);

// Posts the report of the run's summary: through the UTI programs, or as a
// packet. The run holds its turn in the program directory. `silent_since`,
// when not empty, names the last transfer of a silent network first.
void PostReport(RunContext& run, const char* silent_since);

// Posts `message` as a packet (error 26 when it cannot be), and says so on
// the console unless `quiet`.
void PostPacketOfRun(RunContext& run, PacketMessage& message, bool quiet);

}  // namespace xferview
