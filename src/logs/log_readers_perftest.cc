// How fast each log reader goes through a large log on disk: 256 MiB of
// years of other days with today's runs at the end, read from the page
// cache. Run by hand: build/tests/xferview_perftests
#include "logs/log_readers.h"

#include <benchmark/benchmark.h>

#include "large_logs.h"
#include "quiet_platform.h"
#include "text/text_stream.h"

namespace xferview {
namespace {

// Log, platform, console and settings are made once, before the timed loop, so that an iteration
// costs little beyond ReadLog itself.
void BM_ReadLog(benchmark::State& state, const char* type_name, LogType type) {
  const xferview_perf::LargeLogFile& log = xferview_perf::PerftestLog(type_name);
  // SkipWithError only marks the benchmark as failed; the return is what keeps an unwritten log
  // from being read.
  if (log.bytes == 0) {
    state.SkipWithError("the log could not be written");
    return;
  }
  xferview_perf::QuietPlatform platform;
  ConsoleStream console(platform);
  RunSettings settings;
  settings.log_type = type;
  settings.hub_name.Assign("NORTH");
  settings.log_path.Assign(log.path);
  for (auto _ : state) {
    const LogReading reading = ReadLog(LogInput{platform, console, settings});
    // A reader that fails or misses today's runs would give a time that means nothing, so the
    // result is checked inside the loop.
    if (reading.failure.failed() || !reading.summary.transfer_found) state.SkipWithError("today's runs were not found");
    // Uses the result, so that the optimizer cannot drop the reading as dead work.
    benchmark::DoNotOptimize(reading.summary.exported_count);
  }
  // An iteration counts as the whole log: four over 256 MiB are reported as 1 GiB processed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}
// The string picks the log and the LogType picks the reader, so both must name the same type in a
// row.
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
