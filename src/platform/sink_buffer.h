// The buffer of a file being written, the same on every system: bytes
// gather here and go to the file a full buffer at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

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

}  // namespace xferview
