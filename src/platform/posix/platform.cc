#include "platform/posix/platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/posix/child.h"
#include "platform/posix/files.h"
#include "platform/posix/interrupts.h"
#include "platform/posix/lock.h"
#include "platform/standard_output_sink.h"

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

// One byte of standard input, or -1 at its end. A signal that interrupts
// the run ends the wait (and RawTerminal puts the terminal back).
int ReadByte() {
  unsigned char byte = 0;
  for (;;) {
    while (WaitForWake(STDIN_FILENO, -1) != Wake::kInput) ThrowIfInterrupted();
    ThrowIfInterrupted();
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;
  }
}

bool InputWaiting(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, milliseconds) > 0 && (input.revents & POLLIN) != 0;
}

}  // namespace

PosixPlatform::PosixPlatform() { CatchInterruptions(); }

PosixPlatform::~PosixPlatform() { FlushConsole(); }

bool PosixPlatform::FlushConsole() { return console_.Flush(); }

void PosixPlatform::ClearConsole() {
  // A batch run that logs to a file gets nothing, so that its log stays clean.
  if (!isatty(console_.on_standard_error() ? STDERR_FILENO : STDOUT_FILENO)) return;
  console_.Clear();
}

void PosixPlatform::MoveConsoleToStandardError() { console_.MoveToStandardError(); }

std::unique_ptr<ByteSink> PosixPlatform::OpenStandardOutput() { return std::make_unique<StandardOutputSink>(); }

void PosixPlatform::WriteConsole(std::string_view cp437) { console_.Write(cp437); }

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

std::optional<TerminalSize> PosixPlatform::GetTerminalSize() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  winsize size{};
  // A terminal that reports no size (0 by 0, as a serial line may) is taken
  // as one of unknown size.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  return TerminalSize{size.ws_col, size.ws_row};
}

ClockReading PosixPlatform::ReadClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour, local.tm_min};
}

// There is no DOS here; the version reported passes the check for DOS 3.
DosVersion PosixPlatform::GetDosVersion() { return {6, 22}; }

std::unique_ptr<ByteSource> PosixPlatform::OpenForReading(const char* path, Links links) {
  return OpenPosixFileForReading(path, links);
}

std::unique_ptr<ByteSink> PosixPlatform::OpenForWriting(const char* path, WriteMode mode, Links links) {
  return OpenPosixFileForWriting(path, mode, links);
}

std::string PosixPlatform::OpenFailureReason() { return PosixOpenFailureReason(); }

void PosixPlatform::RemoveStaleReplacements(const char* path) { RemoveStalePosixReplacements(path); }

bool PosixPlatform::DeleteFile(const char* path) { return unlink(path) == 0 || errno == ENOENT; }

bool PosixPlatform::IsMissing(const char* path) {
  struct stat status {};
  return lstat(path, &status) != 0 && errno == ENOENT;
}

bool PosixPlatform::IsSameFolder(const char* first, const char* second) { return IsSamePosixFolder(first, second); }

const char* PosixPlatform::ReadEnvironment(const char* name) { return std::getenv(name); }

int PosixPlatform::RunChild(const char* program, const char* const* arguments) {
  FlushConsole();  // what xferview printed stands before what the child prints
  return RunPosixChild(program, arguments);
}

std::unique_ptr<FileLock> PosixPlatform::TakeLock(const char* path, const std::function<void()>& on_wait) {
  return TakePosixLock(path, [this, &on_wait] {
    on_wait();
    FlushConsole();  // the waiting line shows while the run waits
  });
}

int PosixPlatform::TakeInterruption() { return TakeUnthrownInterruption(); }

void PosixPlatform::WriteStandardError(std::string_view text) {
  FlushConsole();  // in the order in which the run told them
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace xferview
