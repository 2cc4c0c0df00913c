#include "platform/posix/read_ahead.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace xferview {

namespace {

// The window mapped now, for the handler of SIGBUS, which the kernel sends
// for a read of a mapped page that it cannot give: the file was cut short
// (a log rotated by truncation) while the run read it, or the disk failed
// to read it. One ReadAhead maps at a time.
std::atomic<char*> mapped_begin{nullptr};
std::atomic<char*> mapped_end{nullptr};
std::atomic<bool> window_taken{false};
volatile sig_atomic_t window_unreadable = 0;
struct sigaction earlier_bus_action {};

// The rest of a window that cannot be read reads as zeros, the read is
// made again, and the ReadAhead fails at its next block. A fault anywhere
// else is left to what handled it before, which the fault meets when it
// comes again; a SIGBUS sent by a process is sent on to it.
void OnBusError(int /*signal*/, siginfo_t* info, void* /*context*/) {
  char* const at = static_cast<char*>(info->si_addr);
  char* const begin = mapped_begin.load(std::memory_order_relaxed);
  char* const end = mapped_end.load(std::memory_order_relaxed);
  if (begin != nullptr && at >= begin && at < end &&
      mmap(begin, static_cast<std::size_t>(end - begin), PROT_READ | PROT_WRITE,
           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
    window_unreadable = 1;
    return;
  }
  sigaction(SIGBUS, &earlier_bus_action, nullptr);
  if (info->si_code <= 0) raise(SIGBUS);
}

// The KiB of files that the process has mapped in huge pages now, as the
// kernel counts them; -1 where it does not tell.
long FileKiBInHugePages() {
  const int fd = open("/proc/self/smaps_rollup", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[4096];
  std::size_t have = 0;
  for (ssize_t got = 0; have < sizeof text - 1; have += static_cast<std::size_t>(got)) {
    got = read(fd, text + have, sizeof text - 1 - have);
    if (got <= 0) break;
  }
  close(fd);
  text[have] = '\0';
  const char* const field = std::strstr(text, "FilePmdMapped:");
  return field == nullptr ? -1 : std::strtol(field + std::strlen("FilePmdMapped:"), nullptr, 10);
}

// The kernel's read-ahead brings a file into the cache in small pages
// first and in huge pages once it reads far ahead, some tens of MiB in. A
// file is read in blocks, and every 4th window of it is mapped to look at
// it, up to 16 looks (128 MiB); once one finds a huge page, the windows
// after it are mapped.
constexpr off_t kBytesBetweenLooks = 4 * static_cast<off_t>(ReadAhead::kWindowSize);
constexpr int kMostLooks = 16;

}  // namespace

ReadAhead::~ReadAhead() { StopMapping(); }

bool ReadAhead::StartMapping() {
  bool expected = false;
  if (!window_taken.compare_exchange_strong(expected, true)) return false;
  // A window that starts at a 2 MiB boundary, with a page before it.
  const std::size_t reserved_size = 2 * kWindowSize + LentBytes::kRoomBefore;
  void* const reserved = mmap(nullptr, reserved_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) {
    window_taken = false;
    return false;
  }
  reserved_ = static_cast<char*>(reserved);
  const std::uintptr_t after_room = reinterpret_cast<std::uintptr_t>(reserved_) + LentBytes::kRoomBefore;
  char* const window =
      reserved_ + ((after_room + kWindowSize - 1) / kWindowSize * kWindowSize - after_room) + LentBytes::kRoomBefore;
  struct sigaction on_bus_error {};
  on_bus_error.sa_sigaction = OnBusError;
  on_bus_error.sa_flags = SA_SIGINFO;
  sigemptyset(&on_bus_error.sa_mask);
  if (mprotect(window - LentBytes::kRoomBefore, LentBytes::kRoomBefore, PROT_READ | PROT_WRITE) != 0 ||
      sigaction(SIGBUS, &on_bus_error, &earlier_bus_action) != 0) {
    munmap(reserved_, reserved_size);
    reserved_ = nullptr;
    window_taken = false;
    return false;
  }
  window_ = window;
  window_unreadable = 0;
  huge_kib_before_ = FileKiBInHugePages();
  if (huge_kib_before_ < 0) {
    // Where the kernel does not say, windows are not looked at.
    StopMapping();
    return false;
  }
  return true;
}

bool ReadAhead::MapNextWindow() {
  const std::size_t size = static_cast<std::size_t>(std::min<off_t>(kWindowSize, size_ - next_));
  const long page = sysconf(_SC_PAGESIZE);
  const std::size_t mapped =
      (size + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page) * static_cast<std::size_t>(page);
  mapped_begin = nullptr;
  if (mmap(window_, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd_, next_) == MAP_FAILED) return false;
  mapped_end = window_ + mapped;
  mapped_begin = window_;
  got_ = size;
  offset_ = size;
  next_ += static_cast<off_t>(size);
  if (next_ == size_) last_ = 0;  // the size at the start is reached
  return true;
}

void ReadAhead::StopMapping() {
  if (reserved_ == nullptr) return;
  mapped_begin = nullptr;
  mapped_end = nullptr;
  sigaction(SIGBUS, &earlier_bus_action, nullptr);
  munmap(reserved_, 2 * kWindowSize + LentBytes::kRoomBefore);
  reserved_ = nullptr;
  window_ = nullptr;
  window_taken = false;
}

bool ReadAhead::Start() {
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size_ = info.st_size;
  return posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL) == 0;
}

void ReadAhead::ReadBlock() {
  got_ = 0;
  offset_ = 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(kBlockSize, size_ - next_));
  while (got_ < wanted) {
    const ssize_t got = pread(fd_, bytes_ + got_, wanted - got_, next_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The bytes before the end or the error are handed out first.
      last_ = got < 0 ? kReadFailed : 0;
      return;
    }
    got_ += static_cast<std::size_t>(got);
    next_ += got;
  }
  if (got_ < kBlockSize) last_ = 0;  // the size at the start is reached
}

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t capacity) {
  if (offset_ == got_) {
    if (last_ <= 0) return last_;
    ReadBlock();
    // A block with no bytes is the end or the error itself.
    if (got_ == 0) return last_;
  }
  const std::size_t given = std::min(capacity, got_ - offset_);
  std::memcpy(buffer, bytes_ + offset_, given);
  offset_ += given;
  return static_cast<std::ptrdiff_t>(given);
}

LentBytes ReadAhead::Lend() {
  if (window_ != nullptr && window_unreadable != 0) {
    last_ = kReadFailed;
    StopMapping();
  }
  if (last_ <= 0) return {nullptr, last_};
  if (!mapping_tried_) {
    mapping_tried_ = true;
    static_cast<void>(StartMapping());
  }
  lent_mapped_ = false;
  if (window_ != nullptr && next_ % static_cast<off_t>(kWindowSize) == 0) {
    const bool look = !huge_pages_seen_ && next_ % kBytesBetweenLooks == 0;
    if (huge_pages_seen_ || look) {
      if (!MapNextWindow()) {
        StopMapping();
      } else {
        if (look) {
          // Looked at before the reader writes in it: a page written is
          // copied, and the huge page is mapped in small pages from then on.
          static_cast<void>(*static_cast<volatile char*>(window_));
          // More than before: the program's own code may be in huge pages.
          huge_pages_seen_ = FileKiBInHugePages() > huge_kib_before_;
          ++looks_;
        }
        lent_mapped_ = true;
        return {window_, static_cast<std::ptrdiff_t>(got_)};
      }
    }
  }
  if (window_ != nullptr && !huge_pages_seen_ && looks_ >= kMostLooks) StopMapping();
  ReadBlock();
  offset_ = got_;
  if (got_ == 0) return {nullptr, last_};
  return {bytes_, static_cast<std::ptrdiff_t>(got_)};
}

}  // namespace xferview
