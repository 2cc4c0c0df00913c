// A platform for tests: files in memory, a fixed clock, scripted keys and
// recorded child runs with scripted statuses. The console is kept as the
// CP437 bytes written to it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace xferview {

class FakePlatform final : public Platform {
 public:
  struct ChildRun {
    std::string program;
    std::vector<std::string> arguments;  // argument 0 first
  };
  // What a scripted child does: may change the files, returns its status.
  using ChildScript = std::function<int(FakePlatform&, const ChildRun&)>;

  // Monday, January 3, 1994 at 14:30 unless a test says otherwise.
  ClockReading clock{1994, 1, 3, 1, 14, 30};
  DosVersion dos_version{6, 22};
  std::string console;      // everything written to the console
  int console_clears = 0;
  std::deque<Key> keys;     // keys still to be pressed; none left reads as Esc
  int keys_read = 0;
  std::map<std::string, std::string> files;  // path to content
  std::set<std::string> unwritable;          // paths that cannot be created
  std::set<std::string> undeletable;
  std::vector<ChildRun> child_runs;
  std::map<std::string, ChildScript> children;  // by program name; missing: not found

  void ClearConsole() override { ++console_clears; }
  void WriteConsole(std::string_view cp437) override { console.append(cp437); }
  Key ReadKey() override;
  ClockReading ReadClock() override { return clock; }
  DosVersion GetDosVersion() override { return dos_version; }
  std::unique_ptr<ByteSource> OpenForReading(const char* path) override;
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode) override;
  bool DeleteFile(const char* path) override;
  int RunChild(const char* program, const char* const* arguments) override;
};

}  // namespace xferview
