// libFuzzer harness of the log readers: any bytes as the log of January
// 3, 1994. The first byte chooses display mode and the log type; the reader
// must read the rest to the end, fail nothing, keep every text in its field
// and open no file but the log.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logs/log_readers.h"
#include "platform/fake_platform.h"
#include "text/text_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xferview;
  if (size == 0) return 0;
  FakePlatform platform;
  ConsoleStream console(platform);
  RunSettings settings;
  settings.display_mode = (data[0] & 1) != 0;
  settings.log_type = static_cast<LogType>((data[0] >> 1) % 9);
  settings.hub_name.Assign("NORTH");
  settings.log_path.Assign("MAIL.LOG");
  platform.files["MAIL.LOG"] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  const LogReading reading = ReadLog(LogInput{platform, console, settings});
  const TransferSummary& summary = reading.summary;
  if (reading.failure.failed()) __builtin_trap();
  if (summary.transfer_stamp.size() > 17 || summary.details.size() > 2403) __builtin_trap();
  if (summary.date_pattern.size() != 8) __builtin_trap();
  if (summary.publication_count < 0 || summary.publication_count > TransferSummary::kMaxPublications) {
    __builtin_trap();
  }
  // The error log and its code-15 note are the run order's, never a reader's.
  if (platform.files.size() != 1 || platform.calls.size() != 1) __builtin_trap();
  return 0;
}
