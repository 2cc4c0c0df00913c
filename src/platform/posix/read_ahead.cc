#include "platform/posix/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/platform.h"

namespace xferview {

namespace {

// A thread only reads: a small stack does.
constexpr std::size_t kThreadStack = 64 * 1024;

// A block takes some microseconds to read or to work through, far less
// than the system calls of going to sleep and being woken: a side that
// waits for the other looks again for this many turns first.
constexpr int kSpinTurns = 1 << 16;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Waits until `value` is no longer `old`, and gives it.
std::uint32_t WaitForChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  for (int turn = 0; turn < kSpinTurns; ++turn) {
    const std::uint32_t now = value.load(std::memory_order_acquire);
    if (now != old) return now;
    Pause();
  }
  value.wait(old, std::memory_order_acquire);
  return value.load(std::memory_order_acquire);
}

}  // namespace

ReadAhead::~ReadAhead() { StopLanes(); }

void ReadAhead::StopLanes() {
  stopping_.store(true);
  for (Lane& lane : lanes_) {
    if (!lane.started) continue;
    // A slot handed back wakes the thread if it waits for one; it then
    // sees that it is to stop.
    lane.taken.fetch_add(1, std::memory_order_release);
    lane.taken.notify_one();
    pthread_join(lane.thread, nullptr);
    lane.started = false;
  }
}

bool ReadAhead::Start() {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  bool started =
      pthread_attr_setstacksize(&attributes, std::max<std::size_t>(kThreadStack, PTHREAD_STACK_MIN)) == 0;
  // The threads are born with every signal blocked, so that SIGINT,
  // SIGTERM and SIGHUP go to the main thread, which notes them and ends
  // the run in order.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  const bool masked = pthread_sigmask(SIG_SETMASK, &all, &before) == 0;
  started = started && masked;
  for (int number = 0; number < kLanes && started; ++number) {
    Lane& lane = lanes_[number];
    lane.owner = this;
    lane.number = number;
    lane.started = pthread_create(&lane.thread, &attributes, &ReadAhead::RunLane, &lane) == 0;
    started = lane.started;
  }
  if (masked) pthread_sigmask(SIG_SETMASK, &before, nullptr);
  pthread_attr_destroy(&attributes);
  // pread() leaves the file's offset alone, so the file can still be read
  // from its start without the threads.
  if (!started) StopLanes();
  return started;
}

void* ReadAhead::RunLane(void* lane) {
  Lane& own = *static_cast<Lane*>(lane);
  own.owner->ReadBlocks(own);
  return nullptr;
}

void ReadAhead::ReadBlocks(Lane& lane) {
  for (std::uint32_t filled = 0;; ++filled) {
    // All slots full: wait until the reader hands one back.
    for (std::uint32_t taken = lane.taken.load(std::memory_order_acquire); filled - taken == kSlots;) {
      taken = WaitForChange(lane.taken, taken);
    }
    if (stopping_.load()) return;
    Slot& slot = lane.slots[filled % kSlots];
    const std::uint64_t block = std::uint64_t{filled} * kLanes + static_cast<std::uint64_t>(lane.number);
    const off_t start = static_cast<off_t>(block * kBlockSize);
    slot.got = 0;
    slot.failed = false;
    // The whole block, unless the file ends in it or fails.
    while (slot.got < kBlockSize) {
      const ssize_t got =
          pread(fd_, slot.bytes + slot.got, kBlockSize - slot.got, start + static_cast<off_t>(slot.got));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        slot.failed = got < 0;
        break;
      }
      slot.got += static_cast<std::size_t>(got);
    }
    const bool last = slot.got < kBlockSize;
    lane.filled.store(filled + 1, std::memory_order_release);
    lane.filled.notify_one();
    if (last) return;  // the end, or an error: the blocks after it are not the reader's
  }
}

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t capacity) {
  if (last_ <= 0) return last_;
  Lane& lane = lanes_[block_ % kLanes];
  const std::uint32_t taken = lane.taken.load(std::memory_order_relaxed);
  if (lane.filled.load(std::memory_order_acquire) == taken) WaitForChange(lane.filled, taken);
  const Slot& slot = lane.slots[taken % kSlots];
  const std::size_t given = std::min(capacity, slot.got - offset_);
  std::memcpy(buffer, slot.bytes + offset_, given);
  offset_ += given;
  if (offset_ == slot.got) {
    // The block is done; one that the file ended in, or that failed, is
    // the last.
    if (slot.failed) {
      last_ = kReadFailed;
    } else if (slot.got < kBlockSize) {
      last_ = 0;
    }
    offset_ = 0;
    ++block_;
    lane.taken.store(taken + 1, std::memory_order_release);
    lane.taken.notify_one();
  }
  // A block with no bytes is the end or the error itself.
  return given == 0 && last_ <= 0 ? last_ : static_cast<std::ptrdiff_t>(given);
}

}  // namespace xferview
