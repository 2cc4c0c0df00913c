// How fast DosTextReader splits a large log into lines, by each way of
// reading: every line, every line copied, on to the lines of today, and
// records passed over by the count of their lines. The type PC log of 256 MiB (the
// type I log for the count), read from the page cache.
// Run by hand: build/tests/xferview_perftests
#include "text/dos_text.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "large_logs.h"
#include "platform/host_platform.h"

namespace xferview {
namespace {

enum class Reading { kViews, kCopies, kToToday, kRecordsCounted };

// Lines handed out (or passed over) in one reading of the whole log.
std::size_t ReadWhole(const char* path, Reading reading) {
  static const std::unique_ptr<HostPlatform> host = MakeHostPlatform();
  DosTextReader reader(host->OpenForReading(path));
  std::size_t lines = 0;
  LineView view;
  TextLine copy;
  switch (reading) {
    case Reading::kViews:
      while (reader.ReadLine(view)) ++lines;
      break;
    case Reading::kCopies:
      while (reader.ReadLine(copy)) ++lines;
      break;
    case Reading::kToToday:
      while (reader.ReadLineHolding("01-03-94", view)) ++lines;
      break;
    case Reading::kRecordsCounted: {
      RecordPlace place;
      do {
        lines += reader.PassOverRecordsWithout("01/03/94", place);
      } while (reader.ReadLine(view) && ++lines != 0);
      break;
    }
  }
  return lines;
}

void BM_DosTextReader(benchmark::State& state, const char* type, Reading reading) {
  const xferview_perf::LargeLogFile& log = xferview_perf::PerftestLog(type);
  if (log.bytes == 0) {
    state.SkipWithError("the log could not be written");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(log.path.c_str(), reading));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}
BENCHMARK_CAPTURE(BM_DosTextReader, Views, "PC", Reading::kViews)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DosTextReader, Copies, "PC", Reading::kCopies)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DosTextReader, ToToday, "PC", Reading::kToToday)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DosTextReader, RecordsCounted, "I", Reading::kRecordsCounted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace xferview
