// The platform of a POSIX host: the console is standard output (translated to
// UTF-8), keys come from the terminal or from standard input, the clock is
// the C library's local time.
#pragma once

#include "platform/host_platform.h"
#include "platform/stdout_console.h"

namespace xferview {

// Not final: benchmarks take it with a fixed clock and a silent console.
class PosixPlatform : public HostPlatform {
 public:
  // Catches SIGINT, SIGTERM and SIGHUP for the rest of the process.
  PosixPlatform();
  ~PosixPlatform() override;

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
  StdoutConsole console_;
};

}  // namespace xferview
