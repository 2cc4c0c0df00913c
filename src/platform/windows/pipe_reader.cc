#include "platform/windows/pipe_reader.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/byte_streams.h"
#include "platform/windows/interrupts.h"

namespace xferview {

namespace {

// The most one read asks of the thread.
constexpr std::size_t kLargestRead = 64 * 1024;

}  // namespace

// What the reader and its thread share; the last of them to go frees it.
struct PipeReader::Shared {
  Shared(HANDLE handle_given, bool owned)
      : handle(handle_given),
        owned_handle(owned ? handle_given : nullptr),
        asked(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
        done(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

  HANDLE handle;
  OwnedHandle owned_handle;
  OwnedHandle asked;  // set by the reader: read `wanted` bytes, or end
  OwnedHandle done;   // set by the thread: `got` holds the result
  std::vector<char> bytes = std::vector<char>(kLargestRead);
  std::size_t wanted = 0;
  std::ptrdiff_t got = 0;
  std::size_t taken = 0;  // of the `got` bytes, those handed out
  std::atomic<bool> ending{false};
};

namespace {

struct ThreadStart {
  std::shared_ptr<PipeReader::Shared> shared;
};

DWORD WINAPI ReadWhenAsked(void* start) {
  const std::shared_ptr<PipeReader::Shared> shared = static_cast<ThreadStart*>(start)->shared;
  delete static_cast<ThreadStart*>(start);
  for (;;) {
    if (WaitForSingleObject(shared->asked.get(), INFINITE) != WAIT_OBJECT_0 || shared->ending.load()) return 0;
    DWORD got = 0;
    if (ReadFile(shared->handle, shared->bytes.data(), static_cast<DWORD>(shared->wanted), &got, nullptr) != 0) {
      shared->got = static_cast<std::ptrdiff_t>(got);
    } else {
      // A pipe whose writer has gone is at its end.
      shared->got = GetLastError() == ERROR_BROKEN_PIPE ? 0 : kReadFailed;
    }
    SetEvent(shared->done.get());
    if (shared->ending.load()) return 0;
  }
}

}  // namespace

PipeReader::PipeReader(HANDLE handle, bool owned) : shared_(std::make_shared<Shared>(handle, owned)) {
  if (!shared_->asked.valid() || !shared_->done.valid()) return;
  auto* start = new ThreadStart{shared_};
  OwnedHandle thread(CreateThread(nullptr, 0, ReadWhenAsked, start, 0, nullptr));
  threaded_ = thread.valid();
  if (!threaded_) delete start;
}

PipeReader::~PipeReader() {
  shared_->ending.store(true);
  if (!pending_ && shared_->asked.valid()) SetEvent(shared_->asked.get());
}

std::ptrdiff_t PipeReader::Read(char* buffer, std::size_t capacity) {
  ThrowIfInterrupted();
  if (!threaded_) {
    // No thread could be started: the read waits where it is.
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(capacity, kLargestRead));
    if (ReadFile(shared_->handle, buffer, wanted, &got, nullptr) == 0) {
      return GetLastError() == ERROR_BROKEN_PIPE ? 0 : kReadFailed;
    }
    return static_cast<std::ptrdiff_t>(got);
  }
  Shared& shared = *shared_;
  if (!pending_ && shared.taken >= static_cast<std::size_t>(std::max<std::ptrdiff_t>(shared.got, 0))) {
    shared.wanted = std::min(capacity, kLargestRead);
    shared.got = 0;
    shared.taken = 0;
    pending_ = true;
    SetEvent(shared.asked.get());
  }
  while (pending_) {
    const Wake wake = WaitForWake(shared.done.get(), -1);
    if (wake == Wake::kReady) pending_ = false;
    if (wake == Wake::kFailed) return kReadFailed;
    ThrowIfInterrupted();
  }
  if (shared.got <= 0) return shared.got;
  // A read asked for more than this call takes (one cut short by an
  // interruption) keeps the rest for the next calls.
  const std::size_t left = static_cast<std::size_t>(shared.got) - shared.taken;
  const std::size_t given = std::min(left, capacity);
  std::copy_n(shared.bytes.data() + shared.taken, given, buffer);
  shared.taken += given;
  return static_cast<std::ptrdiff_t>(given);
}

bool ReadsMayWait(HANDLE handle) {
  const DWORD type = GetFileType(handle);
  return type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

}  // namespace xferview
