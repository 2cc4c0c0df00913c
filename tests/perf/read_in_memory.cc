// Times the log reader of a board over a copy of its log held in memory,
// so that the pass over the lines is told apart from reading the file:
//
//   read_in_memory BOARD.CFG [RUNS]    (run in the board's folder)
//
// The configuration names the log type and the log, which is taken into
// memory once. Prints two numbers, seconds per GiB of log, each the median
// of RUNS runs (default 15) after one to warm up: the reader over the
// copy, and the copy alone handed out in the same blocks, which is what
// any reader pays to have the bytes in its buffer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "logs/log_readers.h"
#include "quiet_platform.h"
#include "run/configuration.h"
#include "run/run_context.h"
#include "text/text_stream.h"

namespace {

// The copy of the log, handed out as a file would be read.
class MemorySource final : public xferview::ByteSource {
 public:
  explicit MemorySource(const std::string& bytes) : bytes_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t take = std::min(capacity, bytes_.size() - offset_);
    std::copy_n(bytes_.data() + offset_, take, buffer);
    offset_ += take;
    return static_cast<std::ptrdiff_t>(take);
  }

 private:
  const std::string& bytes_;
  std::size_t offset_ = 0;
};

// The log, once taken in, is read from its copy; other files from disk.
class MemoryPlatform final : public xferview_perf::QuietPlatform {
 public:
  std::unique_ptr<xferview::ByteSource> OpenForReading(const char* path, xferview::Links links) override {
    if (!log_path_.empty() && path == log_path_) return std::make_unique<MemorySource>(log_);
    return QuietPlatform::OpenForReading(path, links);
  }

  bool TakeIn(const char* log_path);
  const std::string& log() const { return log_; }

 private:
  std::string log_path_;
  std::string log_;
};

bool MemoryPlatform::TakeIn(const char* log_path) {
  std::FILE* const file = std::fopen(log_path, "rb");
  if (file == nullptr) return false;
  char block[1 << 16];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) log_.append(block, got);
  const bool read = std::ferror(file) == 0;
  log_path_ = log_path;
  return std::fclose(file) == 0 && read && !log_.empty();
}

// The blocks a reader asks for: those of DosTextReader.
constexpr std::size_t kBlockSize = 128 * 1024;

// Hands out the whole copy, as a reader would take it in.
std::size_t CopyAlone(const std::string& log) {
  static char block[kBlockSize];
  MemorySource source(log);
  std::size_t sum = 0;
  while (source.Read(block, sizeof block) > 0) sum += static_cast<unsigned char>(block[0]);
  return sum;
}

template <class Pass>
double MedianSeconds(int runs, Pass pass) {
  std::vector<double> seconds;
  for (int run = 0; run <= runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run > 0) seconds.push_back(took.count());  // run 0 warms up
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc == 3 ? std::atoi(argv[2]) : 15;
  if (argc < 2 || argc > 3 || runs <= 0) {
    std::fprintf(stderr, "usage: read_in_memory BOARD.CFG [RUNS]\n");
    return 2;
  }
  MemoryPlatform platform;
  xferview::RunSettings settings;
  try {
    xferview::RunContext run(platform);
    xferview::ReadConfiguration(run, argv[1]);
    settings = run.settings;
  } catch (const xferview::RunEnded&) {
    std::fprintf(stderr, "read_in_memory: the configuration %s could not be read\n", argv[1]);
    return 1;
  }
  if (!platform.TakeIn(settings.log_path.c_str())) {
    std::fprintf(stderr, "read_in_memory: the log %s could not be read\n", settings.log_path.c_str());
    return 1;
  }
  bool found = true;
  const double reader_seconds = MedianSeconds(runs, [&] {
    xferview::ConsoleStream console(platform);
    const xferview::LogReading reading = xferview::ReadLog(xferview::LogInput{platform, console, settings});
    found = !reading.failure.failed() && reading.summary.transfer_found && found;
  });
  if (!found) {
    std::fprintf(stderr, "read_in_memory: today's transfer was not found in %s\n", settings.log_path.c_str());
    return 1;
  }
  const std::string& log = platform.log();
  const double copy_seconds = MedianSeconds(runs, [&] {
    const std::size_t sum = CopyAlone(log);
    asm volatile("" : : "r"(sum) : "memory");  // kept, so that the copy is made
  });
  const double per_gib = static_cast<double>(1u << 30) / static_cast<double>(log.size());
  std::printf("%.4f %.4f\n", reader_seconds * per_gib, copy_seconds * per_gib);
  return 0;
}
