// How fast the type PC reader goes through a large log on disk: the log of
// a board that has kept months of exchanges, one run of today per block.
// Run by hand: build/tests/xferview_perftests
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "logs/log_readers.h"
#include "platform/dos_text.h"
#include "platform/posix_files.h"
#include "platform/posix_platform.h"
#include "run/run_context.h"

namespace xferview {
namespace {

// The real platform with a silent console and a clock fixed on the log's day.
class DiskPlatform final : public PosixPlatform {
 public:
  void ClearConsole() override {}
  void WriteConsole(std::string_view) override {}
  ClockReading ReadClock() override { return {1994, 1, 3, 1, 14, 30}; }
};

// One exchange of a busy board, with a line of yesterday and a skipped
// line: 12 lines, 470 bytes.
constexpr char kBlock[] =
    "01-03-94  02:10 Export to 1:234/5 (nightly)\r\n"
    "  12 messages sent to 1:234/5\r\n"
    "  NODELIST.A03 requested from 1:234/5\r\n"
    "  Messages Exported ...... 42\r\n"
    "  EXPORT Facility Done\r\n"
    "01-03-94  02:25 Import from 1:234/5 (nightly)\r\n"
    "  File Received: 0105ABCD.TU1, 18,204 bytes\r\n"
    "  Messages Imported ...... 31\r\n"
    "  Duplicates dropped ..... 2\r\n"
    "  IMPORT Facility Done\r\n"
    "* Housekeeping: message base packed, 1,204 messages kept\r\n"
    "01-02-94  23:59 Poll of hub 1:234/5, nothing to send, line busy\r\n";

constexpr std::size_t kLogBytes = std::size_t{256} << 20;

// The log, written once into the temporary folder and removed at the end.
class LargeLog {
 public:
  LargeLog() {
    path_ = (std::filesystem::temp_directory_path() / ("xferview-perf-" + std::to_string(getpid()) + ".log")).string();
    std::string chunk;
    while (chunk.size() < (std::size_t{1} << 20)) chunk += kBlock;
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    for (std::size_t written = 0; written < kLogBytes; written += chunk.size()) {
      std::fwrite(chunk.data(), 1, chunk.size(), file);
    }
    std::fclose(file);
    bytes_ = std::filesystem::file_size(path_);
  }
  ~LargeLog() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::string path_;
  std::size_t bytes_ = 0;
};

const LargeLog& TheLog() {
  static const LargeLog log;
  return log;
}

void BM_ReadLogPC(benchmark::State& state) {
  const LargeLog& log = TheLog();
  DiskPlatform platform;
  for (auto _ : state) {
    auto run = std::make_unique<RunContext>(platform);
    run->settings.log_path.Assign(log.path());
    if (ReadLogPC(*run) != 0 || !run->summary.transfer_found) state.SkipWithError("the log was not read");
    benchmark::DoNotOptimize(run->summary.exported_count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes()));
}
BENCHMARK(BM_ReadLogPC)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The text reader alone, for comparison: what the line rules cost on top.
void BM_DosTextReader(benchmark::State& state) {
  const LargeLog& log = TheLog();
  for (auto _ : state) {
    DosTextReader reader(OpenPosixFileForReading(log.path().c_str()));
    TextLine line;
    std::size_t lines = 0;
    while (reader.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes()));
}
BENCHMARK(BM_DosTextReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace xferview
