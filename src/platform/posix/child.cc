// Child programs of the POSIX platform: found in the current directory and
// then along PATH, started directly (never through a shell) in a process
// group of their own, and waited for within a time limit.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/child_time_limit.h"
#include "platform/platform.h"
#include "platform/posix/interrupts.h"
#include "platform/system_parts.h"

extern char** environ;

namespace xferview {

namespace {

// How long a child asked to end (SIGTERM) has before it is killed.
constexpr long long kChildEndGraceMilliseconds = 5000;

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The current directory first, then each PATH directory in order; an empty
// PATH entry is the current directory, as in the shell. Without a PATH the
// system's default search path is taken, as execvp does.
std::string FindProgram(const char* program) {
  std::string here = std::string("./") + program;
  if (IsExecutableFile(here)) return here;
  std::string search;
  if (const char* path = std::getenv("PATH")) {
    search = path;
  } else {
    search.resize(confstr(_CS_PATH, nullptr, 0));
    if (!search.empty()) confstr(_CS_PATH, search.data(), search.size());
    search.resize(std::strlen(search.c_str()));
  }
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(search.find(':', start), search.size());
    const std::string directory = search.substr(start, end - start);
    std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == search.size()) break;
    start = end + 1;
  }
  return {};
}

bool HasEnded(pid_t child) {
  siginfo_t info{};
  // WNOWAIT leaves the child a zombie, which keeps its process group's
  // number from being taken by another group.
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// Ends the child and everything it started: SIGTERM to its process group,
// then SIGKILL to whatever of it is left after the grace time.
void EndChild(pid_t child) {
  killpg(child, SIGTERM);
  const long long deadline = SteadyMilliseconds() + kChildEndGraceMilliseconds;
  for (;;) {
    if (HasEnded(child)) break;
    const long long left = deadline - SteadyMilliseconds();
    if (left <= 0) break;
    WaitForWake(-1, static_cast<int>(left));
  }
  killpg(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

int StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGINT) return kChildEndedByCtrlC;
  return kChildEndedByCriticalError;
}

}  // namespace

int RunSystemChild(const char* program, const char* const* arguments) {
  ThrowIfInterrupted();
  const std::string found = FindProgram(program);
  if (found.empty()) return kChildNotStarted;
  const long long limit = TimeLimitOfThisRun();
  const ChildEndWakes wakes;

  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return kChildNotStarted;
  // A group of its own, so that a child past its time, or one running when
  // the run is interrupted, is ended with everything it started.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  DefaultWriteFailureSignals(defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  // Started directly, never through a shell: every argument reaches the
  // child as it stands.
  const int spawned =
      posix_spawn(&child, found.c_str(), nullptr, &attributes, const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return kChildNotStarted;

  const long long deadline = limit < 0 ? -1 : SteadyMilliseconds() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return StatusOf(status);
    if (ended < 0 && errno != EINTR) {
      // Its status is lost; what may still run of it is not left behind.
      EndChild(child);
      return kChildNotStarted;
    }
    if (InterruptionPending()) {
      EndChild(child);
      ThrowIfInterrupted();
    }
    int wait_milliseconds = -1;
    if (deadline >= 0) {
      const long long left = deadline - SteadyMilliseconds();
      if (left <= 0) {
        EndChild(child);
        return kChildEndedByCriticalError;  // as DOS told a child that had to be stopped
      }
      wait_milliseconds = static_cast<int>(std::min(left, 1000LL * 3600));
    }
    WaitForWake(-1, wait_milliseconds);
  }
}

}  // namespace xferview
