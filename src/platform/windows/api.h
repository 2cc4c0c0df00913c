// The Windows API for the files of the Windows platform, and for them only.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// windows.h names DeleteFileW "DeleteFile" and WriteConsoleW "WriteConsole",
// which would rename the members of Platform wherever both are seen; the
// Windows files call the wide functions by their own names.
#undef DeleteFile
#undef WriteConsole

#include <string>
#include <string_view>

namespace xferview {

// A path or an argument as the program has it (bytes of the ANSI code page,
// as Windows hands them to main) in the UTF-16 of the wide API.
std::wstring WideText(std::string_view bytes);

// Closes a handle when it goes; an invalid or null handle is never closed.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { Close(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  HANDLE get() const { return handle_; }
  // Hands the handle over, to be closed by whoever takes it.
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  // true when the handle was closed, or there was none.
  bool Close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = nullptr;
    return closed;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace xferview
