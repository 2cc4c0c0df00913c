#include "platform/posix/interrupts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/platform.h"

namespace xferview {

namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};
// A write to a reader that has gone (EPIPE) or past the file-size limit
// (EFBIG) is the failure of that write, told by the output it belongs to;
// as signals they would end the run at once, its temporary files left.
constexpr int kWriteFailureSignals[] = {SIGPIPE, SIGXFSZ};

volatile std::sig_atomic_t noted_signal = 0;
// Written by the handlers, read by WaitForWake: the self-pipe that turns a
// signal into something poll can wait for.
int wake_pipe[2] = {-1, -1};
bool thrown = false;
struct sigaction saved_child_action {};

void WakeTheWaiter() {
  if (wake_pipe[1] < 0) return;
  const char byte = 0;
  // A full pipe already wakes the waiter; nothing is lost.
  [[maybe_unused]] const ssize_t ignored = write(wake_pipe[1], &byte, 1);
}

extern "C" void NoteInterruption(int signal_number) {
  const int saved_errno = errno;
  if (noted_signal == 0) noted_signal = signal_number;
  WakeTheWaiter();
  errno = saved_errno;
}

extern "C" void NoteChildEnd(int) {
  const int saved_errno = errno;
  WakeTheWaiter();
  errno = saved_errno;
}

bool MakeWakePipe() {
  if (pipe(wake_pipe) != 0) return false;
  for (const int fd : wake_pipe) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  return true;
}

void DrainWakePipe() {
  char bytes[64];
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CatchInterruptions() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Without the pipe a signal still ends the run at the next call; only a
  // wait would not wake for it.
  MakeWakePipe();
  for (const int signal_number : kInterruptions) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction note {};
    note.sa_handler = NoteInterruption;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;  // waits go through WaitForWake, which the pipe wakes
    sigaction(signal_number, &note, nullptr);
  }
  for (const int signal_number : kWriteFailureSignals) signal(signal_number, SIG_IGN);
}

void DefaultWriteFailureSignals(sigset_t& signals) {
  for (const int signal_number : kWriteFailureSignals) sigaddset(&signals, signal_number);
}

bool InterruptionPending() { return noted_signal != 0 && !thrown; }

void ThrowIfInterrupted() {
  if (!InterruptionPending()) return;
  thrown = true;
  throw Interrupted{noted_signal};
}

int TakeUnthrownInterruption() {
  if (!InterruptionPending()) return 0;
  thrown = true;
  return noted_signal;
}

Wake WaitForWake(int fd, int milliseconds, bool for_writing) {
  pollfd waited[2] = {{wake_pipe[0], POLLIN, 0}, {fd, static_cast<short>(for_writing ? POLLOUT : POLLIN), 0}};
  const nfds_t count = fd >= 0 ? 2 : 1;
  const int ready = poll(waited, count, milliseconds);
  if (ready == 0) return Wake::kTimeout;
  if (ready < 0) return Wake::kSignal;  // EINTR: some signal came
  if (waited[0].revents != 0) DrainWakePipe();
  if (count == 2 && waited[1].revents != 0) return Wake::kInput;
  return Wake::kSignal;
}

ChildEndWakes::ChildEndWakes() {
  struct sigaction note {};
  note.sa_handler = NoteChildEnd;
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &note, &saved_child_action);
}

ChildEndWakes::~ChildEndWakes() { sigaction(SIGCHLD, &saved_child_action, nullptr); }

long long SteadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace xferview
