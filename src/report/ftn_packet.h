// A FidoNet packet of one message: the type 2 packet of FTS-0001 with the
// type 2+ header of FSC-0048, the message's kludges as FTS-0009 (MSGID),
// FSC-0046 (PID), FTS-5003 (CHRS), FTS-4008 (TZUTC) and FTS-4001 (INTL,
// FMPT, TOPT) write them, and for echomail the AREA line, the tear line and
// the Origin line of FTS-0004.
#pragma once

#include <cstdint>
#include <string>

#include "base/ftn_address.h"
#include "platform/platform.h"

namespace xferview {

// The sizes of the message header's texts, their NUL not counted.
inline constexpr std::size_t kPacketNameSize = 35;     // To and From
inline constexpr std::size_t kPacketSubjectSize = 71;  // Subject
// The longest Origin line, so that it fits an 80-column screen.
inline constexpr std::size_t kOriginLineSize = 79;

struct PacketMessage {
  FtnAddress from;        // the board
  FtnAddress to;          // the addressee's; for echomail the board again
  std::string area_tag;   // echomail's area; empty for a netmail
  std::string from_name;  // CP437, each cut to its size
  std::string to_name;
  std::string subject;
  ClockReading written{};      // the local time of the message
  int utc_offset_minutes = 0;  // of that local time
  std::uint32_t serial = 0;    // of the MSGID
  std::string body;            // CP437, '\n' line ends
  std::string origin;          // echomail: the board's name, for the Origin line
};

// A serial as the MSGID and the packet's file name give it: eight hex
// digits, lower case.
std::string SerialText(std::uint32_t serial);

// The path of the packet of `serial` in `folder`: "<serial>.pkt" there.
std::string PacketPathIn(const char* folder, std::uint32_t serial);

// The bytes of a packet holding `message` alone, from `message.from` to
// `message.to`.
std::string MakePacket(const PacketMessage& message);

// The lines of the message's text before its body, and for echomail the
// two after it, each ended by CR: what a tosser stores as the text.
std::string MessageText(const PacketMessage& message);

}  // namespace xferview
