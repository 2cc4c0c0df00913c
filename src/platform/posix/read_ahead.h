// Reading a large file ahead: two threads of their own read the next
// blocks, each every other block, while the reader works through the last
// one, so that the kernel's copies of the file and the reader's pass over
// it take their time side by side. A block that its thread has not read
// when the reader wants it (on a busy machine the thread may have lost its
// processor for milliseconds) is read by the reader itself, and the thread
// goes on after it: a late thread never holds the reader up.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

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

  // As ByteSource::Lend: the next block where its thread read it, up to
  // kBlockSize bytes, with LentBytes::kRoomBefore bytes of room before it;
  // the block lent before goes back to its thread. The end and a read
  // error are told as by Read. A ReadAhead is either read or lent from.
  LentBytes Lend();

 private:
  static constexpr int kLanes = 2;
  static constexpr std::uint32_t kSlots = 2;

  struct Slot {
    alignas(4096) char room[LentBytes::kRoomBefore];  // before the bytes, for Lend
    char bytes[kBlockSize];
    std::size_t got;      // bytes read: all of the block but at the end or at an error
    bool failed;          // read() failed after those bytes
    std::uint64_t index;  // which of its lane's blocks: block `lane` + kLanes * index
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
    // The first of the lane's blocks that the reader has not read itself:
    // the thread reads none before it.
    alignas(64) std::atomic<std::uint64_t> wanted{0};
    Slot slots[kSlots];
  };

  static void* RunLane(void* lane);
  void ReadBlocks(Lane& lane);
  void StopLanes();
  // Reads block `block` into `slot`: all of it, unless the file ends in it
  // or fails.
  void ReadBlock(std::uint64_t block, Slot& slot);
  // The block to hand out: its thread's slot once the thread has filled
  // it, or, when the thread is late, read here into stolen_.
  Slot& CurrentBlock();
  // Gives that block back and goes on to the next; after a block that the
  // file ended in, or that failed, there is none.
  void HandBackBlock();

  const int fd_;
  std::atomic<bool> stopping_{false};
  std::uint64_t block_ = 0;  // the block being handed out
  std::size_t offset_ = 0;   // bytes of it handed out
  std::ptrdiff_t last_ = 1;  // 0 or kReadFailed once the file gave it
  bool lent_ = false;        // the block being handed out is lent
  Slot* current_ = nullptr;  // the block being handed out, once known
  Lane lanes_[kLanes];
  Slot stolen_;  // a block read here rather than by its late thread
};

}  // namespace xferview
