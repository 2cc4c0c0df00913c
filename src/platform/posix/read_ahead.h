// Reading a large file ahead: two threads of their own read the next
// blocks, each every other block, while the reader works through the last
// one, so that the kernel's copies of the file and the reader's pass over
// it take their time side by side.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace xferview {

class ReadAhead {
 public:
  // Each thread holds two blocks: four in all take a quarter of a MiB.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Reads `fd`, which stays open until the ReadAhead is gone, from its
  // start; the file's offset is left as it was.
  explicit ReadAhead(int fd) : fd_(fd) {}
  // Stops the threads, between two of their reads, and waits for them.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts the threads; false when they could not be started, and the
  // file's offset is then where it was.
  bool Start();

  // As ByteSource::Read: the bytes in the order of the file, up to
  // `capacity`; 0 at the end and kReadFailed after a read error, each in
  // its place after the bytes read before it, and again at every call
  // after it.
  std::ptrdiff_t Read(char* buffer, std::size_t capacity);

 private:
  static constexpr int kLanes = 2;
  static constexpr std::uint32_t kSlots = 2;

  struct Slot {
    alignas(4096) char bytes[kBlockSize];
    std::size_t got;  // bytes read: all of the block but at the end or at an error
    bool failed;      // read() failed after those bytes
  };

  // One thread and the blocks it reads: block `lane` and every kLanes-th
  // after it.
  struct Lane {
    ReadAhead* owner;
    int number;
    pthread_t thread;
    bool started = false;
    // Blocks read and blocks handed out: the thread fills slot
    // filled % kSlots while filled - taken < kSlots.
    alignas(64) std::atomic<std::uint32_t> filled{0};
    alignas(64) std::atomic<std::uint32_t> taken{0};
    Slot slots[kSlots];
  };

  static void* RunLane(void* lane);
  void ReadBlocks(Lane& lane);
  void StopLanes();

  const int fd_;
  std::atomic<bool> stopping_{false};
  std::uint64_t block_ = 0;   // the block being handed out
  std::size_t offset_ = 0;    // bytes of it handed out
  std::ptrdiff_t last_ = 1;   // 0 or kReadFailed once the file gave it
  Lane lanes_[kLanes];
};

}  // namespace xferview
