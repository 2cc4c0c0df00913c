// The platform of Windows: the console is standard output (UTF-8, with
// virtual-terminal sequences so that the ANSI screens show in colour), keys
// come from the console without echo or from standard input, the clock is
// the local time of the system.
#pragma once

#include "platform/host_platform.h"
#include "platform/stdout_console.h"
#include "platform/windows/api.h"

namespace xferview {

class WindowsPlatform final : public HostPlatform {
 public:
  // Takes Ctrl-C for the rest of the process and sets up the console; the
  // destructor gives the console back as it was.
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
  ClockReading ReadClock() override;
  DosVersion GetDosVersion() override;
  std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links) override;
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links) override;
  std::string OpenFailureReason() override;
  void RemoveStaleReplacements(const char* path) override;
  bool DeleteFile(const char* path) override;
  bool IsMissing(const char* path) override;
  bool IsSameFolder(const char* first, const char* second) override;
  const char* ReadEnvironment(const char* name) override;
  std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait) override;
  int TakeInterruption() override;
  void WriteStandardError(std::string_view text) override;
  int RunChild(const char* program, const char* const* arguments) override;
  bool FlushConsole() override;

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

}  // namespace xferview
