// The clock of the Windows platform: the local time of the system.
#include "platform/system_parts.h"
#include "platform/windows/api.h"

namespace xferview {

ClockReading ReadSystemClock() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wDayOfWeek, local.wHour, local.wMinute};
}

}  // namespace xferview
