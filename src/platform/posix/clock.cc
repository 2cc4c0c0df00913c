// The clock of the POSIX platform: the C library's local time.
#include <ctime>

#include "platform/system_parts.h"

namespace xferview {

ClockReading ReadSystemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour, local.tm_min};
}

}  // namespace xferview
