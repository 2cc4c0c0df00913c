#include "platform/windows/interrupts.h"

#include <algorithm>
#include <atomic>
#include <csignal>

#include "platform/platform.h"

namespace xferview {

namespace {

// Windows ends the process once the handler of a closed console returns,
// at the latest 5 seconds after the close; the run unwinds and exits in
// this time while the handler waits.
constexpr DWORD kCloseGraceMilliseconds = 4500;

std::atomic<int> noted_signal{0};
bool thrown = false;
// Set by the handler, which runs in a thread of its own, for WaitForWake.
HANDLE wake_event = nullptr;

BOOL WINAPI NoteInterruption(DWORD event) {
  int signal_number = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: signal_number = SIGINT; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: signal_number = SIGTERM; break;
    default: return FALSE;
  }
  int none = 0;
  noted_signal.compare_exchange_strong(none, signal_number);
  if (wake_event != nullptr) SetEvent(wake_event);
  if (signal_number == SIGTERM) Sleep(kCloseGraceMilliseconds);
  return TRUE;
}

}  // namespace

void CatchInterruptions() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Without the event an interruption still ends the run at the next call;
  // only a wait would not wake for it.
  wake_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(NoteInterruption, TRUE);
}

bool InterruptionPending() { return noted_signal.load() != 0 && !thrown; }

void ThrowIfInterrupted() {
  if (!InterruptionPending()) return;
  thrown = true;
  throw Interrupted{noted_signal.load()};
}

int TakeUnthrownInterruption() {
  if (!InterruptionPending()) return 0;
  thrown = true;
  return noted_signal.load();
}

Wake WaitForWake(HANDLE handle, long long milliseconds) {
  if (InterruptionPending()) return Wake::kSignal;
  HANDLE waited[2];
  DWORD count = 0;
  if (handle != nullptr) waited[count++] = handle;
  const DWORD event_index = count;
  if (wake_event != nullptr) waited[count++] = wake_event;
  // INFINITE is the largest DWORD; anything longer waits again.
  const DWORD timeout =
      milliseconds < 0 ? INFINITE : static_cast<DWORD>(std::min<long long>(milliseconds, INFINITE - 1));
  if (count == 0) {
    Sleep(timeout);
    return Wake::kTimeout;
  }
  const DWORD woken = WaitForMultipleObjects(count, waited, FALSE, timeout);
  if (woken == WAIT_TIMEOUT) return Wake::kTimeout;
  if (woken == WAIT_FAILED) return Wake::kFailed;
  if (woken == WAIT_OBJECT_0 + event_index && wake_event != nullptr) return Wake::kSignal;
  return handle != nullptr && woken == WAIT_OBJECT_0 ? Wake::kReady : Wake::kSignal;
}

long long SteadyMilliseconds() { return static_cast<long long>(GetTickCount64()); }

}  // namespace xferview
