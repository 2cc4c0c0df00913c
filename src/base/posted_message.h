// The board's own messages that runs posted as packets into the tosser's
// inbound (--packet), as the program directory records them. A tosser
// whose log cannot tell a local packet from the network's counts them as
// imported; its reader takes them out again.
#pragma once

#include <cstdint>
#include <vector>

#include "base/fixed_text.h"
#include "base/run_settings.h"

namespace xferview {

enum class PostKind : std::int8_t { kNetmail, kEchomail };

struct PostedMessage {
  // The local time of the post, "YYYY-MM-DD HH:MM:SS", as SBBSecho stamps
  // its lines by default: it is never later than the packet's rename.
  static constexpr std::size_t kStampSize = 19;

  std::uint32_t serial = 0;  // of the MSGID; the packet was "<8 hex>.pkt"
  FixedText<kStampSize> stamp;
  PostKind kind = PostKind::kNetmail;
  FixedText<RunSettings::kAreaTagCapacity> area_tag;  // echomail's area
  bool waiting = false;                               // its packet still lies in the folder of --packet: not tossed yet
};

// The posts of the record, oldest first.
using PostedMessages = std::vector<PostedMessage>;

}  // namespace xferview
