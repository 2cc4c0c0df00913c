#include "platform/posix_platform.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/cp437.h"
#include "platform/posix_files.h"

extern char** environ;

namespace xferview {

namespace {

constexpr unsigned char kEscapeByte = 27;
// An escape sequence (arrow or function key) follows its ESC within this time.
constexpr int kEscapeSequenceMilliseconds = 50;

// The terminal in non-canonical mode without echo for as long as it lives.
class RawTerminal {
 public:
  explicit RawTerminal(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  }
  ~RawTerminal() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

// One byte of standard input, or -1 at its end.
int ReadByte() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return -1;
  }
}

bool InputWaiting(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, milliseconds) > 0 && (input.revents & POLLIN) != 0;
}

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

// While a child program runs, Ctrl-C at the console ends the child, not
// xferview, as under DOS: xferview ignores SIGINT and SIGQUIT until the
// child has ended, and then reports how it ended. The child starts with the
// dispositions that xferview itself was started with, so a batch run that
// ignores Ctrl-C keeps ignoring it in the child too.
class SignalsForChild {
 public:
  SignalsForChild() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_interrupt_);
    sigaction(SIGQUIT, &ignore, &saved_quit_);
    // An ignored SIGCHLD, inherited from whoever started xferview, would have
    // the child reaped before waitpid could collect its status.
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    sigaction(SIGCHLD, &by_default, &saved_child_);
  }
  ~SignalsForChild() {
    sigaction(SIGINT, &saved_interrupt_, nullptr);
    sigaction(SIGQUIT, &saved_quit_, nullptr);
    sigaction(SIGCHLD, &saved_child_, nullptr);
  }
  SignalsForChild(const SignalsForChild&) = delete;
  SignalsForChild& operator=(const SignalsForChild&) = delete;

  // Makes the child take SIGINT and SIGQUIT by default unless they were
  // ignored before xferview ignored them.
  void SetChildDefaults(posix_spawnattr_t& attributes) const {
    sigset_t defaults;
    sigemptyset(&defaults);
    if (saved_interrupt_.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
    if (saved_quit_.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }

 private:
  struct sigaction saved_interrupt_ {};
  struct sigaction saved_quit_ {};
  struct sigaction saved_child_ {};
};

}  // namespace

PosixPlatform::~PosixPlatform() { FlushConsole(); }

void PosixPlatform::FlushConsole() { std::fflush(stdout); }

void PosixPlatform::ClearConsole() {
  // A batch run that logs to a file gets nothing, so that its log stays clean.
  if (!isatty(STDOUT_FILENO)) return;
  std::fputs("\x1b[0m\x1b[2J\x1b[H", stdout);
}

void PosixPlatform::WriteConsole(std::string_view cp437) {
  for (const char c : cp437) {
    const Utf8Char utf8 = Cp437ToUtf8(static_cast<unsigned char>(c));
    std::fwrite(utf8.bytes, 1, utf8.length, stdout);
  }
}

Key PosixPlatform::ReadKey() {
  FlushConsole();
  if (!isatty(STDIN_FILENO)) {
    // Piped keys: one byte each, and the end of input ends the run as Esc does.
    const int byte = ReadByte();
    return byte < 0 || byte == kEscapeByte ? Key::kEscape : Key::kOther;
  }
  RawTerminal raw(STDIN_FILENO);
  const int byte = ReadByte();
  if (byte < 0) return Key::kEscape;
  if (byte != kEscapeByte) return Key::kOther;
  if (!InputWaiting(kEscapeSequenceMilliseconds)) return Key::kEscape;
  // The rest of an escape sequence: the key is some other key.
  while (InputWaiting(0)) ReadByte();
  return Key::kOther;
}

ClockReading PosixPlatform::ReadClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour, local.tm_min};
}

// There is no DOS here; the version reported passes the check for DOS 3.
DosVersion PosixPlatform::GetDosVersion() { return {6, 22}; }

std::unique_ptr<ByteSource> PosixPlatform::OpenForReading(const char* path) {
  return OpenPosixFileForReading(path);
}

std::unique_ptr<ByteSink> PosixPlatform::OpenForWriting(const char* path, WriteMode mode) {
  return OpenPosixFileForWriting(path, mode);
}

bool PosixPlatform::DeleteFile(const char* path) { return unlink(path) == 0; }

int PosixPlatform::RunChild(const char* program, const char* const* arguments) {
  FlushConsole();  // what xferview printed stands before what the child prints
  const std::string found = FindProgram(program);
  if (found.empty()) return kChildNotStarted;
  const SignalsForChild signals;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return kChildNotStarted;
  signals.SetChildDefaults(attributes);
  pid_t child = 0;
  // Started directly, never through a shell: every argument reaches the
  // child as it stands.
  const int spawned =
      posix_spawn(&child, found.c_str(), nullptr, &attributes, const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return kChildNotStarted;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kChildNotStarted;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) return kChildEndedByCtrlC;
  return kChildEndedByCriticalError;
}

}  // namespace xferview
