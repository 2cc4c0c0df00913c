// libFuzzer harness of the configuration reader: any bytes as the file, in
// display mode or not (the first byte says which). The reader must read
// them all, take at most ten value lines and keep every text in its field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "run/configuration.h"
#include "run/fake_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xferview;
  if (size == 0) return 0;
  FakeRun fake;
  fake.run.settings.display_mode = (data[0] & 1) != 0;
  fake.platform.files["F.CFG"] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  int taken = -1;
  const int status = ExitStatusOf([&] { taken = ReadConfiguration(fake.run, "F.CFG"); });
  const RunSettings& settings = fake.run.settings;
  if (status != kRunWentOn || taken < 0 || taken > kConfigurationValueLines) __builtin_trap();
  if (settings.hub_name.size() > 9 || settings.bbs_name.size() > 24 || settings.log_path.size() > 127) {
    __builtin_trap();
  }
  if (settings.display_mode && settings.dialect_letter != 'A') __builtin_trap();
  return 0;
}
