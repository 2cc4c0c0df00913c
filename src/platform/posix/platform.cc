// The platform of a POSIX host: what both systems share (SystemPlatform),
// with the console on standard output (translated to UTF-8) and keys from
// the terminal or from standard input.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/host_platform.h"
#include "platform/posix/interrupts.h"
#include "platform/standard_output_sink.h"
#include "platform/stdout_console.h"
#include "platform/system_platform.h"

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

class PosixPlatform final : public SystemPlatform {
 public:
  ~PosixPlatform() override { FlushConsole(); }

  void ClearConsole() override;
  void WriteConsole(std::string_view cp437) override { console_.Write(cp437); }
  Key ReadKey() override;
  std::optional<TerminalSize> GetTerminalSize() override;
  void MoveConsoleToStandardError() override { console_.MoveToStandardError(); }
  std::unique_ptr<ByteSink> OpenStandardOutput() override { return std::make_unique<StandardOutputSink>(); }

  bool FlushConsole() override { return console_.Flush(); }

 private:
  StdoutConsole console_;
};

void PosixPlatform::ClearConsole() {
  // A batch run that logs to a file gets nothing, so that its log stays clean.
  if (!isatty(console_.on_standard_error() ? STDERR_FILENO : STDOUT_FILENO)) return;
  console_.Clear();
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

std::optional<TerminalSize> PosixPlatform::GetTerminalSize() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  winsize size{};
  // A terminal that reports no size (0 by 0, as a serial line may) is taken
  // as one of unknown size.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace

std::unique_ptr<HostPlatform> MakeHostPlatform() { return std::make_unique<PosixPlatform>(); }

}  // namespace xferview
