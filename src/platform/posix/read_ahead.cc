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
// waits for the other looks again for this many turns first, some tens of
// microseconds (a pause takes 10 to 40 ns), a few blocks' time; then a
// thread sleeps, and the reader reads the block itself. Not longer: on a
// busy machine the side waited for may have lost its processor, and turns
// of milliseconds then burnt the time it needed (a run over a log of 1 GiB
// took four times as long as cat, most of it spent turning).
constexpr int kSpinTurns = 1 << 10;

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
  bool started = pthread_attr_setstacksize(&attributes, std::max<std::size_t>(kThreadStack, PTHREAD_STACK_MIN)) == 0;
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

void ReadAhead::ReadBlock(std::uint64_t block, Slot& slot) {
  const off_t start = static_cast<off_t>(block * kBlockSize);
  slot.got = 0;
  slot.failed = false;
  while (slot.got < kBlockSize) {
    const ssize_t got = pread(fd_, slot.bytes + slot.got, kBlockSize - slot.got, start + static_cast<off_t>(slot.got));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      slot.failed = got < 0;
      break;
    }
    slot.got += static_cast<std::size_t>(got);
  }
}

void ReadAhead::ReadBlocks(Lane& lane) {
  std::uint64_t index = 0;  // of the lane's next block
  for (std::uint32_t filled = 0;; ++filled) {
    // All slots full: wait until the reader hands one back.
    for (std::uint32_t taken = lane.taken.load(std::memory_order_acquire); filled - taken == kSlots;) {
      taken = WaitForChange(lane.taken, taken);
    }
    if (stopping_.load()) return;
    Slot& slot = lane.slots[filled % kSlots];
    // The blocks that the reader read itself are passed over.
    index = std::max(index, lane.wanted.load(std::memory_order_acquire));
    ReadBlock(index * kLanes + static_cast<std::uint64_t>(lane.number), slot);
    slot.index = index++;
    const bool last = slot.got < kBlockSize;
    lane.filled.store(filled + 1, std::memory_order_release);
    lane.filled.notify_one();
    if (last) return;  // the end, or an error: the blocks after it are not the reader's
  }
}

ReadAhead::Slot& ReadAhead::CurrentBlock() {
  if (current_ != nullptr) return *current_;
  Lane& lane = lanes_[block_ % kLanes];
  const std::uint64_t index = block_ / kLanes;
  for (int turn = 0; turn < kSpinTurns; ++turn) {
    const std::uint32_t taken = lane.taken.load(std::memory_order_relaxed);
    if (lane.filled.load(std::memory_order_acquire) == taken) {
      Pause();
      continue;
    }
    Slot& slot = lane.slots[taken % kSlots];
    if (slot.index >= index) return *(current_ = &slot);
    // A block that was read here already goes back to the thread unused.
    lane.taken.store(taken + 1, std::memory_order_release);
    lane.taken.notify_one();
  }
  // The thread is late: the block is read here, and the thread reads on
  // after it.
  lane.wanted.store(index + 1, std::memory_order_release);
  ReadBlock(block_, stolen_);
  return *(current_ = &stolen_);
}

void ReadAhead::HandBackBlock() {
  const Slot& slot = *current_;
  if (slot.failed) {
    last_ = kReadFailed;
  } else if (slot.got < kBlockSize) {
    last_ = 0;
  }
  if (current_ != &stolen_) {
    Lane& lane = lanes_[block_ % kLanes];
    const std::uint32_t taken = lane.taken.load(std::memory_order_relaxed);
    lane.taken.store(taken + 1, std::memory_order_release);
    lane.taken.notify_one();
  }
  current_ = nullptr;
  offset_ = 0;
  ++block_;
}

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t capacity) {
  if (last_ <= 0) return last_;
  const Slot& slot = CurrentBlock();
  const std::size_t given = std::min(capacity, slot.got - offset_);
  std::memcpy(buffer, slot.bytes + offset_, given);
  offset_ += given;
  if (offset_ == slot.got) HandBackBlock();
  // A block with no bytes is the end or the error itself.
  return given == 0 && last_ <= 0 ? last_ : static_cast<std::ptrdiff_t>(given);
}

LentBytes ReadAhead::Lend() {
  for (;;) {
    if (lent_) HandBackBlock();
    lent_ = false;
    if (last_ <= 0) return {nullptr, last_};
    Slot& slot = CurrentBlock();
    lent_ = true;
    // A block with no bytes is the end or the error, told once it is back.
    if (slot.got > 0) return {slot.bytes, static_cast<std::ptrdiff_t>(slot.got)};
  }
}

}  // namespace xferview
