// The buffer of a file being written, the same on every system: bytes
// gather here and go to the file a full buffer at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace xferview {

class SinkBuffer {
 public:
  // Gathers `bytes`, handing each full buffer to the file through `put`.
  // Once `failed` is set the bytes are dropped.
  template <typename Put>
  void Add(std::string_view bytes, bool& failed, Put put) {
    while (!bytes.empty() && !failed) {
      if (used_ == sizeof bytes_) Drain(failed, put);
      const std::size_t take = std::min(bytes.size(), sizeof bytes_ - used_);
      bytes.copy(bytes_ + used_, take);
      used_ += take;
      bytes.remove_prefix(take);
    }
  }

  // Hands what was gathered to the file: `put(data, size)` writes some of
  // it and says how much, 0 or less for a failure, which sets `failed` and
  // drops the rest.
  template <typename Put>
  void Drain(bool& failed, Put put) {
    std::size_t done = 0;
    while (done < used_ && !failed) {
      const std::ptrdiff_t taken = put(bytes_ + done, used_ - done);
      if (taken <= 0) {
        failed = true;
        break;
      }
      done += static_cast<std::size_t>(taken);
    }
    used_ = 0;
  }

 private:
  char bytes_[64 * 1024];
  std::size_t used_ = 0;
};

// A file sink whose bytes gather in a SinkBuffer; each platform's file says
// how bytes reach the file, and how it is finished and committed.
class BufferedSink : public ByteSink {
 public:
  void Write(std::string_view bytes) final {
    buffer_.Add(bytes, failed_, [this](const char* data, std::size_t size) { return WriteSome(data, size); });
  }

  bool Flush() final {
    WriteBuffer();
    return !failed_;
  }

 protected:
  // Hands the buffer to the file; the first failure is kept and the bytes
  // after it are dropped.
  void WriteBuffer() {
    buffer_.Drain(failed_, [this](const char* data, std::size_t size) { return WriteSome(data, size); });
  }

  // Writes some of `data` to the file: how much, or 0 or less for a failure.
  virtual std::ptrdiff_t WriteSome(const char* data, std::size_t size) = 0;

  bool failed_ = false;  // the first failure, kept for Flush, Finish and Commit

 private:
  SinkBuffer buffer_;
};

}  // namespace xferview
