// libFuzzer harness of the log readers: any bytes as the log of January
// 3, 1994. The first byte chooses display mode and the log type; the reader
// must read the rest to the end, return 0 and keep every text in its field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logs/log_readers.h"
#include "run/fake_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xferview;
  if (size == 0) return 0;
  FakeRun fake;
  fake.run.settings.display_mode = (data[0] & 1) != 0;
  fake.run.settings.log_type = static_cast<LogType>((data[0] >> 1) % 9);
  fake.run.settings.hub_name.Assign("NORTH");
  fake.run.settings.log_path.Assign("MAIL.LOG");
  fake.platform.files["MAIL.LOG"] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  int result = -1;
  const int status = ExitStatusOf([&] { result = ReadLog(fake.run); });
  const TransferSummary& summary = fake.run.summary;
  if (status != kRunWentOn || result != 0) __builtin_trap();
  if (summary.transfer_stamp.size() > 17 || summary.details.size() > 2403) __builtin_trap();
  if (summary.date_pattern.size() != 8) __builtin_trap();
  if (summary.publication_count < 0 || summary.publication_count > TransferSummary::kMaxPublications) {
    __builtin_trap();
  }
  // The error log gets the code-15 entry exactly when nothing of today was found.
  const bool logged = fake.HasFile("XFERVIEW.ERR");
  if (logged != (!summary.transfer_found && !fake.run.settings.display_mode)) __builtin_trap();
  return 0;
}
