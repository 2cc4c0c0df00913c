#include "platform/posix_platform.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
// PATH entry is the current directory, as in the shell.
std::string FindProgram(const char* program) {
  std::string here = std::string("./") + program;
  if (IsExecutableFile(here)) return here;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  for (const char* start = path;; ) {
    const char* end = start;
    while (*end != '\0' && *end != ':') ++end;
    std::string directory(start, end);
    std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (*end == '\0') break;
    start = end + 1;
  }
  return {};
}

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
  FlushConsole();
  const std::string found = FindProgram(program);
  if (found.empty()) return kChildNotStarted;
  pid_t child = 0;
  // Started directly, never through a shell: every argument reaches the
  // child as it stands.
  if (posix_spawn(&child, found.c_str(), nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
    return kChildNotStarted;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kChildNotStarted;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) return 256;  // DOS: ended by Ctrl-C
  return 512;                                                          // DOS: critical error
}

}  // namespace xferview
