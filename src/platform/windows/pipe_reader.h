// Reads from a pipe or a character device (the console, a port) that an
// interruption cuts short. A synchronous ReadFile on a pipe waits until
// bytes or the end come, and neither the console control handler nor wine
// can cancel it; the read is done by a thread of its own while the run
// waits for it together with an interruption.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/windows/api.h"

namespace xferview {

class PipeReader {
 public:
  // `owned`: the handle is closed when neither the reader nor its thread
  // needs it any more (standard input is not).
  PipeReader(HANDLE handle, bool owned);
  // Never waits: a read still waiting is left to its thread, which ends
  // after it.
  ~PipeReader();
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Up to `capacity` bytes as ByteSource::Read gives them: how many, 0 at
  // the end (a pipe whose writer has gone), kReadFailed after an error.
  // An interruption throws Interrupted while the read waits; the read goes
  // on, and the next call takes what it gave.
  std::ptrdiff_t Read(char* buffer, std::size_t capacity);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  bool threaded_ = false;  // the thread was started
  bool pending_ = false;   // a read was asked of the thread and has not come
};

// The handle is a pipe or a character device, whose reads may wait.
bool ReadsMayWait(HANDLE handle);

}  // namespace xferview
