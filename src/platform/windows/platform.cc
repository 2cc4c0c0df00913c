// The platform of Windows: what both systems share (SystemPlatform), with
// the console on standard output (UTF-8, with virtual-terminal sequences so
// that the ANSI screens show in colour) and keys from the console without
// echo or from standard input.
#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host_platform.h"
#include "platform/standard_output_sink.h"
#include "platform/stdout_console.h"
#include "platform/system_platform.h"
#include "platform/windows/api.h"
#include "platform/windows/interrupts.h"
#include "text/cp437.h"

namespace xferview {

namespace {

constexpr int kEscapeByte = 27;
// _getch gives one of these first for an arrow or function key, and the
// key's code at the next call.
constexpr int kExtendedKeyPrefixes[] = {0, 0xE0};

HANDLE StandardInput() { return GetStdHandle(STD_INPUT_HANDLE); }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// How often a wait for a byte from a pipe looks again: a pipe cannot be
// waited on together with an interruption. (Wine's pipes cannot be peeked
// at; there the read blocks until a byte or the end comes.)
constexpr long long kPipePollMilliseconds = 20;

// Waits until the pipe holds a byte or has ended (its writer gone, or a
// failure), so that the read after it does not block; an interruption ends
// the wait.
void WaitForPipe(HANDLE pipe) {
  for (;;) {
    DWORD waiting = 0;
    if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting > 0) return;
    WaitForWake(nullptr, kPipePollMilliseconds);
    ThrowIfInterrupted();
  }
}

// One byte of standard input that is no console (a pipe or a file), or -1
// at its end or on a failure.
int ReadPipedByte() {
  const HANDLE input = StandardInput();
  if (GetFileType(input) == FILE_TYPE_PIPE) WaitForPipe(input);
  unsigned char byte = 0;
  DWORD got = 0;
  if (ReadFile(input, &byte, 1, &got, nullptr) == 0 || got != 1) return -1;
  return byte;
}

// A modifier pressed alone is no key that _getch would give.
bool IsLoneModifier(const KEY_EVENT_RECORD& key) {
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN: return true;
    default: return false;
  }
}

// Takes the console's input records that are no key press (key releases,
// the mouse, focus and size changes, modifiers alone) off the front of the
// buffer, which would otherwise keep the console handle signalled. Gives
// the key press left at the front, if any.
std::optional<KEY_EVENT_RECORD> DropInputThatIsNoKey(HANDLE console) {
  for (;;) {
    INPUT_RECORD record{};
    DWORD seen = 0;
    if (PeekConsoleInputW(console, &record, 1, &seen) == 0 || seen == 0) return std::nullopt;
    const bool key_press =
        record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown != 0 && !IsLoneModifier(record.Event.KeyEvent);
    if (key_press) return record.Event.KeyEvent;
    if (ReadConsoleInputW(console, &record, 1, &seen) == 0) return std::nullopt;
  }
}

Key KeyOf(int first) {
  for (const int prefix : kExtendedKeyPrefixes) {
    if (first == prefix) {
      _getch();  // the code of the arrow or function key: any other key
      return Key::kOther;
    }
  }
  return first == kEscapeByte ? Key::kEscape : Key::kOther;
}

class WindowsPlatform final : public SystemPlatform {
 public:
  // Sets up the console; the destructor gives it back as it was.
  WindowsPlatform();
  ~WindowsPlatform() override;
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  void ClearConsole() override;
  void WriteConsole(std::string_view cp437) override;
  Key ReadKey() override;
  std::optional<TerminalSize> GetTerminalSize() override;
  void MoveConsoleToStandardError() override;
  std::unique_ptr<ByteSink> OpenStandardOutput() override;

  bool FlushConsole() override { return console_.Flush() && !window_output_lost_; }

 private:
  // Writes to the console window itself; false when nothing of it could be
  // written, and the C library may try.
  bool WriteToConsoleWindow(std::string_view cp437);

  StdoutConsole console_;
  UINT saved_output_code_page_ = 0;  // 0: there was no console
  bool output_is_console_ = false;
  DWORD saved_output_mode_ = 0;
  bool window_output_lost_ = false;  // some characters never reached the console window
};

WindowsPlatform::WindowsPlatform() {
  saved_output_code_page_ = GetConsoleOutputCP();
  if (saved_output_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  output_is_console_ =
      output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &saved_output_mode_) != 0;
  if (output_is_console_) {
    SetConsoleMode(output, saved_output_mode_ | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

WindowsPlatform::~WindowsPlatform() {
  FlushConsole();
  if (output_is_console_) SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), saved_output_mode_);
  if (saved_output_code_page_ != 0) SetConsoleOutputCP(saved_output_code_page_);
}

void WindowsPlatform::ClearConsole() {
  // A batch run that logs to a file gets nothing, so that its log stays clean.
  if (!output_is_console_) return;
  WriteConsole("\x1b[0m\x1b[2J\x1b[H");
}

// The console window, if standard error is one, gets the UTF-8 of the C
// library like a redirected output: its console mode is left as it is.
void WindowsPlatform::MoveConsoleToStandardError() {
  FlushConsole();
  console_.MoveToStandardError();
  if (output_is_console_) SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), saved_output_mode_);
  output_is_console_ = false;
}

// Binary, so that a line end stays one byte, as on POSIX.
std::unique_ptr<ByteSink> WindowsPlatform::OpenStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  return std::make_unique<StandardOutputSink>();
}

// A real console is given the characters themselves, which leaves nothing
// to the C library's idea of the console's code page; a redirected output
// gets UTF-8 bytes, as on POSIX.
void WindowsPlatform::WriteConsole(std::string_view cp437) {
  if (!output_is_console_ || !WriteToConsoleWindow(cp437)) console_.Write(cp437);
}

bool WindowsPlatform::WriteToConsoleWindow(std::string_view cp437) {
  std::wstring characters;
  characters.reserve(cp437.size());
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    // Every character of code page 437 lies in the Basic Multilingual Plane.
    characters.push_back(static_cast<wchar_t>(byte < 0x80 ? char32_t{byte} : kCp437UpperHalf[byte - 0x80]));
  }
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  std::size_t done = 0;
  while (done < characters.size()) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(characters.size() - done, 16 * 1024));
    if (WriteConsoleW(output, characters.data() + done, wanted, &written, nullptr) == 0 || written == 0) {
      if (done == 0) return false;  // nothing written yet: the C library may try
      window_output_lost_ = true;
      return true;
    }
    done += written;
  }
  return true;
}

Key WindowsPlatform::ReadKey() {
  FlushConsole();
  const HANDLE input = StandardInput();
  if (!IsConsole(input)) {
    // Piped keys: one byte each, and the end of input ends the run as Esc does.
    const int byte = ReadPipedByte();
    ThrowIfInterrupted();
    return byte < 0 || byte == kEscapeByte ? Key::kEscape : Key::kOther;
  }
  for (;;) {
    if (_kbhit() != 0) return KeyOf(_getch());
    if (const std::optional<KEY_EVENT_RECORD> key = DropInputThatIsNoKey(input)) {
      if (_kbhit() != 0) continue;
      // A key press that _getch does not give: taken here, as any other
      // key, or as Esc when it is Esc.
      INPUT_RECORD taken{};
      DWORD count = 0;
      ReadConsoleInputW(input, &taken, 1, &count);
      return key->wVirtualKeyCode == VK_ESCAPE ? Key::kEscape : Key::kOther;
    }
    // Ctrl-C does not reach the input; its handler wakes the wait.
    if (WaitForWake(input, -1) == Wake::kFailed) return Key::kEscape;
    ThrowIfInterrupted();
  }
}

std::optional<TerminalSize> WindowsPlatform::GetTerminalSize() {
  if (!output_is_console_) return std::nullopt;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) return std::nullopt;
  // The window onto the buffer is what the sysop sees.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns <= 0 || rows <= 0) return std::nullopt;
  return TerminalSize{columns, rows};
}

}  // namespace

std::unique_ptr<HostPlatform> MakeHostPlatform() { return std::make_unique<WindowsPlatform>(); }

}  // namespace xferview
