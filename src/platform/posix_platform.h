// The platform of a POSIX host: the console is standard output (translated to
// UTF-8), keys come from the terminal or from standard input, the clock is
// the C library's local time.
#pragma once

#include "platform/platform.h"

namespace xferview {

// Not final: benchmarks take it with a fixed clock and a silent console.
class PosixPlatform : public Platform {
 public:
  PosixPlatform() = default;
  ~PosixPlatform() override;

  void ClearConsole() override;
  void WriteConsole(std::string_view cp437) override;
  Key ReadKey() override;
  ClockReading ReadClock() override;
  DosVersion GetDosVersion() override;
  std::unique_ptr<ByteSource> OpenForReading(const char* path) override;
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode) override;
  bool DeleteFile(const char* path) override;
  int RunChild(const char* program, const char* const* arguments) override;

  // Hands everything written to the console on to standard output.
  void FlushConsole();
};

}  // namespace xferview
