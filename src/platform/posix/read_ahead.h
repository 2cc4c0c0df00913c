// Reading a large file ahead: the kernel is told that the file is read from
// start to end, so that it reads the next blocks from the disk while the
// reader works through the last one, and the file is read in large blocks
// that are lent where they were read.
//
// No thread of its own reads for the reader: on one processor, or on a
// machine busy with the mailer and the tosser, a thread only takes the
// processor from the reader that waits for it, and on more processors it
// saves less than the time that it burns. What a read costs here is the
// kernel's copy of the bytes, which no thread makes cheaper.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/platform.h"

namespace xferview {

class ReadAhead {
 public:
  // The block read at a time: a quarter of a typical processor's second
  // level cache, where the reader finds the bytes again.
  static constexpr std::size_t kBlockSize = 256 * 1024;

  // Reads `fd`, which stays open until the ReadAhead is gone, from its
  // start; the file's offset is left as it was.
  explicit ReadAhead(int fd) : fd_(fd) {}
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Takes the file's size and tells the kernel that the file is read in
  // order; false when either fails (a pipe), and the file is better read
  // as it is asked for. The file is read up to that size: a log that its
  // program goes on writing while the run reads it, as fast as the run
  // reads or faster on one shared core, would never let the run end. What
  // is written later is the next run's.
  bool Start();

  // As ByteSource::Read: the bytes in the order of the file, up to
  // `capacity`; 0 at the end and kReadFailed after a read error, each in
  // its place after the bytes read before it, and again at every call
  // after it.
  std::ptrdiff_t Read(char* buffer, std::size_t capacity);

  // As ByteSource::Lend: the next block, up to kBlockSize bytes, with
  // LentBytes::kRoomBefore bytes of room before it. The end and a read
  // error are told as by Read. A ReadAhead is either read or lent from.
  LentBytes Lend();

 private:
  // Reads the next block: all of it, unless the file ends in it or fails.
  void ReadBlock();

  const int fd_;
  off_t size_ = 0;           // the file's size at the start
  off_t next_ = 0;           // where the next block starts in the file
  std::size_t got_ = 0;      // bytes in the block
  std::size_t offset_ = 0;   // bytes of them handed out
  std::ptrdiff_t last_ = 1;  // 0 or kReadFailed once the file gave it
  // The room before the bytes, for Lend, and the bytes of the block.
  alignas(4096) char block_[LentBytes::kRoomBefore + kBlockSize];
  char* const bytes_ = block_ + LentBytes::kRoomBefore;
};

}  // namespace xferview
