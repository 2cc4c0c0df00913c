#include "report/post_packet.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "base/calendar_day.h"
#include "report/post_record.h"
#include "report/report_body.h"
#include "text/decimal_digits.h"
#include "text/formatted_text.h"

namespace xferview {

namespace {

constexpr std::size_t kSerialDigits = 8;
// Names tried, one serial after another, before a post gives up: a folder
// that holds so many packets of the names to come is no tosser's inbound
// that is tossed.
constexpr int kMostPacketNames = 4096;

Failure PacketFailure(std::string_view reason) {
  Failure failure = FailureOf(ErrorCode::kPacketNotPosted);
  failure.reason.Assign(reason);
  return failure;
}

// The serial that the last run recorded; 0 when none did. A file that
// stands there but cannot be read fails: a serial given again would
// repeat a MSGID.
bool ReadLastSerial(Platform& platform, const std::string& path, std::uint32_t& serial, std::string& why) {
  serial = 0;
  if (platform.IsMissing(path.c_str())) return true;
  auto source = platform.OpenForReading(path.c_str(), Links::kRefuse);
  if (source == nullptr) {
    why = path + ": " + platform.OpenFailureReason();
    return false;
  }
  char digits[kSerialDigits];
  std::size_t got = 0;
  while (got < sizeof digits) {
    const std::ptrdiff_t read = source->Read(digits + got, sizeof digits - got);
    if (read == kReadFailed) {
      why = path + ": it cannot be read";
      return false;
    }
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  for (std::size_t i = 0; i < got; ++i) {
    const char c = digits[i];
    const unsigned value = IsDecimalDigit(c)        ? DigitValue(c)
                           : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                           : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                    : 16u;
    if (value > 15) break;
    serial = (serial << 4) | value;
  }
  return true;
}

// How far the clock's local time `local` is ahead of UTC: its minute
// counted as if it were UTC, less the Unix time that it is.
int UtcOffsetMinutes(Platform& platform, const ClockReading& local) {
  constexpr long long kSecondsPerDay = 86400;
  constexpr long long kSecondsPerHour = 3600;
  constexpr long long kSecondsPerMinute = 60;
  const long long as_utc = DayNumber(local.year, local.month, local.day) * kSecondsPerDay +
                           local.hour * kSecondsPerHour + local.minute * kSecondsPerMinute;
  return static_cast<int>((as_utc - platform.UnixTimeOfLocal(local)) / kSecondsPerMinute);
}

bool RecordSerial(Platform& platform, const std::string& path, std::uint32_t serial, std::string& why) {
  return ReplaceWholeFile(platform, path, SerialText(serial) + "\r\n", why);
}

// The failure of a packet whose post was recorded: the record is put back
// as it was, or the reason says that it still names the post.
Failure PostTakenBack(Platform& platform, const std::string& record_path, const PostedMessages& earlier,
                      const std::string& reason) {
  std::string why;
  if (TakeBackPost(platform, record_path, earlier, why)) return PacketFailure(reason);
  return PacketFailure(reason + "; " + why + " (it still names the post)");
}

}  // namespace

PacketMessage BoardMessage(Platform& platform, const RunSettings& settings, std::string subject, std::string body,
                           std::string origin) {
  PacketMessage message;
  message.from = *settings.board_address;
  message.to = *settings.board_address;
  message.area_tag = settings.area_tag.view();
  message.from_name = "XFERVIEW";
  message.to_name = settings.addressee.view();
  message.subject = std::move(subject);
  message.written = platform.ReadClock();
  message.utc_offset_minutes = UtcOffsetMinutes(platform, message.written);
  message.body = std::move(body);
  message.origin = std::move(origin);
  return message;
}

PacketMessage ReportPacketMessage(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                                  const char* subject, const char* details, const char* silent_since) {
  CollectedText body;
  WriteReportBody(body, settings, summary, details, silent_since);
  return BoardMessage(platform, settings, ReportSubject(settings, subject), body.text(), settings.bbs_name.c_str());
}

Failure PostPacket(Platform& platform, const RunSettings& settings, PacketMessage& message, std::string& posted_name) {
  const char* folder = settings.packet_folder;
  if (platform.IsMissing(folder)) return PacketFailure("it is missing");
  if (!platform.IsSameFolder(folder, folder)) return PacketFailure("it is not a folder");

  const std::string serial_path = std::string(settings.program_directory.view()) + kSerialFileName;
  std::string why;
  std::uint32_t serial = 0;
  if (!ReadLastSerial(platform, serial_path, serial, why)) return PacketFailure(why);
  const std::uint32_t after_last = serial == std::numeric_limits<std::uint32_t>::max() ? 1 : serial + 1;
  // Never less than the seconds since 1970: a serial file that was lost
  // cannot make a later run repeat an earlier one's.
  serial = std::max(after_last, static_cast<std::uint32_t>(platform.ReadUnixTime()));
  // A packet that a tosser has not taken yet keeps its name, and so does
  // one that another program (a second board's run, a mailer, the
  // tosser's own packer) puts there between the look and the rename: the
  // rename never replaces a file, and the next serial is tried.
  const std::uint32_t first_serial = serial;
  const std::string record_path = std::string(settings.program_directory.view()) + kPostRecordFileName;
  PostedMessages earlier;
  std::unique_ptr<ByteSink> sink;
  for (int tries = 0;; ++tries, ++serial) {
    if (tries == kMostPacketNames) {
      posted_name.clear();
      return PacketFailure("the packet names " + SerialText(first_serial) + ".pkt to " + SerialText(serial - 1) +
                           ".pkt are all taken");
    }
    const std::string packet_path = PacketPathIn(folder, serial);
    posted_name = SerialText(serial) + ".pkt";
    if (!platform.IsMissing(packet_path.c_str())) continue;
    message.serial = serial;
    // Recorded before the packet can be seen: a serial is never given
    // twice, even when the packet then fails; the last one recorded is the
    // packet's.
    if (!RecordSerial(platform, serial_path, serial, why)) return PacketFailure(why);

    // Written as "<name>.pkt.XXXXXX", which no tosser takes for a packet,
    // and renamed in whole.
    sink = platform.OpenForWriting(packet_path.c_str(), WriteMode::kCreateNew, Links::kRefuse);
    if (sink == nullptr) return PacketFailure(platform.OpenFailureReason());
    sink->Write(MakePacket(message));
    // The post is on record before a tosser can see its packet.
    if (!RecordPost(platform, record_path, PostOf(platform, message), earlier, why)) return PacketFailure(why);
    if (sink->Commit()) break;
    if (!sink->NameTaken()) return PostTakenBack(platform, record_path, earlier, sink->FailureReason());
    // The record names no packet of another program's.
    if (!TakeBackPost(platform, record_path, earlier, why)) return PacketFailure(why + " (it names a post not made)");
    sink.reset();  // its temporary file goes
  }
  if (!sink->SyncFolder()) {
    // A packet that may not survive a crash is taken back, and the post
    // fails. One that cannot be taken back stays for the tosser, and so
    // does its post on the record.
    const std::string reason = sink->FailureReason();
    if (!sink->UndoCommit()) return PacketFailure(reason + "; " + posted_name + " stays in the folder");
    return PostTakenBack(platform, record_path, earlier, reason);
  }
  return Failure{};
}

}  // namespace xferview
