// The waits of the Windows platform, which an interruption cuts short.
#pragma once

#include "platform/interruptions.h"
#include "platform/windows/api.h"

namespace xferview {

enum class Wake { kReady, kSignal, kTimeout, kFailed };

// Waits until `handle` (when not null) is signalled, an interruption is
// noted, or `milliseconds` pass (-1: no limit).
Wake WaitForWake(HANDLE handle, long long milliseconds);

}  // namespace xferview
