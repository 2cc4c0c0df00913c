// The clock of the Windows platform: the local time of the system.
#include "platform/system_parts.h"
#include "platform/windows/api.h"

namespace xferview {

ClockReading ReadSystemClock() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wDayOfWeek, local.wHour, local.wMinute};
}

// The local time and UTC of one moment, told apart as file times (100 ns
// steps), which carry the daylight saving in force now.
int ReadSystemUtcOffsetMinutes() {
  FILETIME utc{};
  GetSystemTimeAsFileTime(&utc);
  FILETIME local{};
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  const auto steps = [](const FILETIME& time) {
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  constexpr long long kStepsPerMinute = 600000000LL;
  return static_cast<int>((steps(local) - steps(utc)) / kStepsPerMinute);
}

}  // namespace xferview
