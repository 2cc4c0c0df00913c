// How fast each log reader goes through a large log on disk: 256 MiB of
// years of other days with today's runs at the end, read from the page
// cache. Run by hand: build/tests/xferview_perftests
#include <benchmark/benchmark.h>

#include <memory>

#include "large_logs.h"
#include "logs/log_readers.h"
#include "platform/host_platform.h"
#include "run/run_context.h"

namespace xferview {
namespace {

// The host's own platform with a silent console and a clock fixed on the
// log's day.
class DiskPlatform final : public Platform {
 public:
  void ClearConsole() override {}
  void WriteConsole(std::string_view) override {}
  Key ReadKey() override { return Key::kEscape; }
  std::optional<TerminalSize> GetTerminalSize() override { return std::nullopt; }
  void MoveConsoleToStandardError() override { host_->MoveConsoleToStandardError(); }
  std::unique_ptr<ByteSink> OpenStandardOutput() override { return host_->OpenStandardOutput(); }
  ClockReading ReadClock() override { return {1994, 1, 3, 1, 14, 30}; }
  DosVersion GetDosVersion() override { return host_->GetDosVersion(); }
  std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links) override {
    return host_->OpenForReading(path, links);
  }
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links) override {
    return host_->OpenForWriting(path, mode, links);
  }
  std::string OpenFailureReason() override { return host_->OpenFailureReason(); }
  void RemoveStaleReplacements(const char* path) override { host_->RemoveStaleReplacements(path); }
  bool DeleteFile(const char* path) override { return host_->DeleteFile(path); }
  bool IsMissing(const char* path) override { return host_->IsMissing(path); }
  bool IsSameFolder(const char* first, const char* second) override { return host_->IsSameFolder(first, second); }
  const char* ReadEnvironment(const char* name) override { return host_->ReadEnvironment(name); }
  std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait) override {
    return host_->TakeLock(path, on_wait);
  }
  int TakeInterruption() override { return host_->TakeInterruption(); }
  void WriteStandardError(std::string_view text) override { host_->WriteStandardError(text); }
  int RunChild(const char* program, const char* const* arguments) override {
    return host_->RunChild(program, arguments);
  }

 private:
  std::unique_ptr<HostPlatform> host_ = MakeHostPlatform();
};

void BM_ReadLog(benchmark::State& state, const char* type_name, LogType type) {
  const xferview_perf::LargeLogFile& log = xferview_perf::PerftestLog(type_name);
  if (log.bytes == 0) {
    state.SkipWithError("the log could not be written");
    return;
  }
  DiskPlatform platform;
  for (auto _ : state) {
    auto run = std::make_unique<RunContext>(platform);
    run->settings.log_type = type;
    run->settings.hub_name.Assign("NORTH");
    run->settings.log_path.Assign(log.path);
    if (ReadLog(*run) != 0 || !run->summary.transfer_found) state.SkipWithError("today's runs were not found");
    benchmark::DoNotOptimize(run->summary.exported_count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}
BENCHMARK_CAPTURE(BM_ReadLog, T, "T", LogType::kT)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, PC, "PC", LogType::kPC)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, R, "R", LogType::kR)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, P, "P", LogType::kP)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, G, "G", LogType::kG)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, I, "I", LogType::kI)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, S, "S", LogType::kS)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, H, "H", LogType::kH)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ReadLog, C, "C", LogType::kC)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace xferview
