#include "report/ftn_packet.h"

#include <algorithm>
#include <cstdarg>

#include "base/version.h"
#include "text/decimal_digits.h"
#include "text/formatted_text.h"

namespace xferview {

namespace {

constexpr std::uint16_t kPacketType = 2;
constexpr std::uint16_t kMessageType = 2;
constexpr std::uint16_t kPrivateAttribute = 0x0001;
// The capability word of a type 2+ packet, and its copy byte-swapped.
constexpr std::uint16_t kCapabilityWord = 0x0001;
constexpr std::uint16_t kCapabilityCopy = 0x0100;
// The product code of a program that the FTSC assigned none to.
constexpr std::uint8_t kProductCode = 0xFE;
constexpr std::uint16_t kFromPoint = 0xFFFF;  // the packet's origin net when it comes from a point
constexpr std::size_t kPasswordSize = 8;
constexpr std::size_t kProductDataSize = 4;
constexpr char kKludge = '\x01';

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A short text of fields (a date, a number), which fits the buffer.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  constexpr std::size_t kShortText = 32;
  char buffer[kShortText];
  va_list arguments;
  va_start(arguments, format);
  const FormattedText text = FormatListInto(buffer, format, arguments);
  va_end(arguments);
  return std::string(text.kept);
}

void PutWord(std::string& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFFu));
  bytes.push_back(static_cast<char>(value >> 8));
}

void PutByte(std::string& bytes, std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }

void PutZeros(std::string& bytes, std::size_t count) { bytes.append(count, '\0'); }

// A text of the message header: at most `size` bytes, no NUL among them,
// then its NUL.
void PutText(std::string& bytes, const std::string& text, std::size_t size) {
  std::string cut = text.substr(0, std::min(text.find('\0'), size));
  bytes += cut;
  bytes.push_back('\0');
}

// The version's major and minor numbers, for the packet's product fields.
struct VersionNumbers {
  std::uint8_t major;
  std::uint8_t minor;
};

VersionNumbers ReadVersion() {
  const std::string_view text = kVersionText;
  std::size_t at = 0;
  constexpr std::uint64_t kMostByte = 255;
  const auto major = static_cast<std::uint8_t>(ReadDigitsSaturated(text, at, kMostByte));
  if (at < text.size()) ++at;  // the point
  const auto minor = static_cast<std::uint8_t>(ReadDigitsSaturated(text, at, kMostByte));
  return {major, minor};
}

// The packet header of FSC-0048, 58 bytes.
void PutPacketHeader(std::string& bytes, const PacketMessage& message) {
  const FtnAddress& from = message.from;
  const FtnAddress& to = message.to;
  const ClockReading& time = message.written;
  const VersionNumbers version = ReadVersion();
  PutWord(bytes, from.node);
  PutWord(bytes, to.node);
  PutWord(bytes, static_cast<std::uint16_t>(time.year));
  PutWord(bytes, static_cast<std::uint16_t>(time.month - 1));  // 0 is January
  PutWord(bytes, static_cast<std::uint16_t>(time.day));
  PutWord(bytes, static_cast<std::uint16_t>(time.hour));
  PutWord(bytes, static_cast<std::uint16_t>(time.minute));
  PutWord(bytes, 0);  // second: the clock tells minutes
  PutWord(bytes, 0);  // baud
  PutWord(bytes, kPacketType);
  PutWord(bytes, from.point != 0 ? kFromPoint : from.net);
  PutWord(bytes, to.net);
  PutByte(bytes, kProductCode);
  PutByte(bytes, version.major);
  PutZeros(bytes, kPasswordSize);
  PutWord(bytes, from.zone);  // the zones of FSC-0039's readers
  PutWord(bytes, to.zone);
  PutWord(bytes, from.point != 0 ? from.net : 0);  // the auxiliary net
  PutWord(bytes, kCapabilityCopy);
  PutByte(bytes, 0);  // product code, high byte
  PutByte(bytes, version.minor);
  PutWord(bytes, kCapabilityWord);
  PutWord(bytes, from.zone);
  PutWord(bytes, to.zone);
  PutWord(bytes, from.point);
  PutWord(bytes, to.point);
  PutZeros(bytes, kProductDataSize);
}

// "DD Mon YY  HH:MM:SS", the date of FTS-0001.
std::string MessageDate(const ClockReading& time) {
  constexpr int kCentury = 100;
  return Printed("%02d %s %02d  %02d:%02d:00", time.day, kMonthNames[(time.month - 1) % 12], time.year % kCentury,
                 time.hour, time.minute);
}

// FTS-4008: hours and minutes, a minus sign west of Greenwich and no plus.
std::string UtcOffsetText(int minutes) {
  constexpr int kMinutesPerHour = 60;
  const int size = minutes < 0 ? -minutes : minutes;
  return Printed("%s%02d%02d", minutes < 0 ? "-" : "", size / kMinutesPerHour, size % kMinutesPerHour);
}

std::string KludgeLine(const std::string& text) { return std::string(1, kKludge) + text + "\r"; }

// The body with each line ended by CR, as FTS-0001 ends them; a NUL, which
// would end the text, is dropped.
std::string BodyLines(const std::string& body) {
  std::string lines;
  lines.reserve(body.size() + 1);
  for (const char c : body) {
    if (c == '\0') continue;
    lines.push_back(c == '\n' ? '\r' : c);
  }
  if (!lines.empty() && lines.back() != '\r') lines.push_back('\r');
  return lines;
}

// " * Origin: NAME (ADDRESS)", the name cut so that the line fits.
std::string OriginLine(const PacketMessage& message) {
  const std::string head = " * Origin: ";
  const std::string tail = " (" + FtnAddressText(message.from) + ")";
  const std::size_t room =
      kOriginLineSize > head.size() + tail.size() ? kOriginLineSize - head.size() - tail.size() : 0;
  std::string name = message.origin.substr(0, room);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return head + name + tail + "\r";
}

// A node's address without its point, as INTL has it.
std::string NodeText(const FtnAddress& address) { return FtnAddressText({address.zone, address.net, address.node, 0}); }

}  // namespace

std::string SerialText(std::uint32_t serial) { return Printed("%08x", static_cast<unsigned>(serial)); }

std::string PacketPathIn(const char* folder, std::uint32_t serial) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + SerialText(serial) + ".pkt";
}

std::string MessageText(const PacketMessage& message) {
  const bool echomail = !message.area_tag.empty();
  std::string text;
  if (echomail) {
    text += "AREA:" + message.area_tag + "\r";
  } else {
    text += KludgeLine("INTL " + NodeText(message.to) + " " + NodeText(message.from));
    if (message.from.point != 0) text += KludgeLine("FMPT " + std::to_string(message.from.point));
    if (message.to.point != 0) text += KludgeLine("TOPT " + std::to_string(message.to.point));
  }
  text += KludgeLine("MSGID: " + FtnAddressText(message.from) + " " + SerialText(message.serial));
  text += KludgeLine(std::string("PID: XFERVIEW ") + kVersionText);
  text += KludgeLine("CHRS: CP437 2");
  text += KludgeLine("TZUTC: " + UtcOffsetText(message.utc_offset_minutes));
  text += BodyLines(message.body);
  if (echomail) {
    text += std::string("--- XFERVIEW ") + kVersionText + "\r";
    text += OriginLine(message);
  }
  return text;
}

std::string MakePacket(const PacketMessage& message) {
  std::string bytes;
  PutPacketHeader(bytes, message);
  PutWord(bytes, kMessageType);
  PutWord(bytes, message.from.node);
  PutWord(bytes, message.to.node);
  PutWord(bytes, message.from.net);
  PutWord(bytes, message.to.net);
  PutWord(bytes, message.area_tag.empty() ? kPrivateAttribute : 0);
  PutWord(bytes, 0);  // cost
  PutText(bytes, MessageDate(message.written), std::string::npos);
  PutText(bytes, message.to_name, kPacketNameSize);
  PutText(bytes, message.from_name, kPacketNameSize);
  PutText(bytes, message.subject, kPacketSubjectSize);
  PutText(bytes, MessageText(message), std::string::npos);
  PutWord(bytes, 0);  // the end of the packet
  return bytes;
}

}  // namespace xferview
