#include "platform/windows/platform.h"

#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "text/cp437.h"
#include "platform/windows/child.h"
#include "platform/windows/files.h"
#include "platform/windows/interrupts.h"
#include "platform/windows/lock.h"
#include "platform/standard_output_sink.h"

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
    const bool key_press = record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown != 0 &&
                           !IsLoneModifier(record.Event.KeyEvent);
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

}  // namespace

WindowsPlatform::WindowsPlatform() {
  CatchInterruptions();
  saved_output_code_page_ = GetConsoleOutputCP();
  if (saved_output_code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  output_is_console_ = output != nullptr && output != INVALID_HANDLE_VALUE &&
                       GetConsoleMode(output, &saved_output_mode_) != 0;
  if (output_is_console_) {
    SetConsoleMode(output, saved_output_mode_ | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

WindowsPlatform::~WindowsPlatform() {
  FlushConsole();
  if (output_is_console_) SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), saved_output_mode_);
  if (saved_output_code_page_ != 0) SetConsoleOutputCP(saved_output_code_page_);
}

bool WindowsPlatform::FlushConsole() { return console_.Flush() && !window_output_lost_; }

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

ClockReading WindowsPlatform::ReadClock() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wDayOfWeek, local.wHour, local.wMinute};
}

// The version reported passes the check for DOS 3.
DosVersion WindowsPlatform::GetDosVersion() { return {6, 22}; }

std::unique_ptr<ByteSource> WindowsPlatform::OpenForReading(const char* path, Links links) {
  return OpenWindowsFileForReading(path, links);
}

std::unique_ptr<ByteSink> WindowsPlatform::OpenForWriting(const char* path, WriteMode mode, Links links) {
  return OpenWindowsFileForWriting(path, mode, links);
}

std::string WindowsPlatform::OpenFailureReason() { return WindowsOpenFailureReason(); }

void WindowsPlatform::RemoveStaleReplacements(const char* path) { RemoveStaleWindowsReplacements(path); }

bool WindowsPlatform::DeleteFile(const char* path) { return DeleteWindowsFile(path); }

bool WindowsPlatform::IsMissing(const char* path) { return IsWindowsPathMissing(path); }

bool WindowsPlatform::IsSameFolder(const char* first, const char* second) {
  return IsSameWindowsFolder(first, second);
}

const char* WindowsPlatform::ReadEnvironment(const char* name) { return std::getenv(name); }

int WindowsPlatform::RunChild(const char* program, const char* const* arguments) {
  FlushConsole();  // what xferview printed stands before what the child prints
  return RunWindowsChild(program, arguments);
}

std::unique_ptr<FileLock> WindowsPlatform::TakeLock(const char* path, const std::function<void()>& on_wait) {
  return TakeWindowsLock(path, [this, &on_wait] {
    on_wait();
    FlushConsole();  // the waiting line shows while the run waits
  });
}

int WindowsPlatform::TakeInterruption() { return TakeUnthrownInterruption(); }

void WindowsPlatform::WriteStandardError(std::string_view text) {
  FlushConsole();  // in the order in which the run told them
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::unique_ptr<HostPlatform> MakeHostPlatform() { return std::make_unique<WindowsPlatform>(); }

}  // namespace xferview
