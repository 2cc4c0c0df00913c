// Reading a large file ahead: the kernel is told that the file is read from
// start to end, so that it reads the next blocks from the disk while the
// reader works through the last one, and the file is read in large blocks
// that are lent where they were read.
//
// Where the kernel keeps the file's cache in huge pages, the blocks lent are
// the cache itself, mapped 2 MiB at a time: a huge page costs the kernel one
// table entry to map, where a read copies every byte, which is most of what
// reading a large log from the cache costs. In small pages a mapping costs
// more than the copy, so the file is read in blocks until a window mapped
// to look at it is found in huge pages.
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

  // The window of the file mapped at a time: one huge page.
  static constexpr std::size_t kWindowSize = 2 * 1024 * 1024;

  // Reads `fd`, which stays open until the ReadAhead is gone, from its
  // start; the file's offset is left as it was.
  explicit ReadAhead(int fd) : fd_(fd) {}
  ~ReadAhead();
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

  // As ByteSource::Lend: the next block, up to kBlockSize bytes read or
  // kWindowSize bytes mapped, with LentBytes::kRoomBefore bytes of room
  // before it. The end and a read error are told as by Read; so is a page
  // of a mapped window that could not be read (the file was cut short, or
  // the disk failed), at the call after that window, whose bytes read as
  // zeros from there. A ReadAhead is either read or lent from.
  LentBytes Lend();

  // Whether the last block lent was a mapped window; for tests.
  bool LentMappedWindow() const { return lent_mapped_; }

 private:
  // Reads the next block: all of it, unless the file ends in it or fails.
  void ReadBlock();

  // Sets up the address space for the windows: a 2 MiB-aligned window
  // with a page of memory of its own before it. False when there is no
  // room for it or another ReadAhead maps now.
  bool StartMapping();
  // Maps the next window in place of the last; false when the mapping
  // fails, and the file is read from there on.
  bool MapNextWindow();
  void StopMapping();

  char* reserved_ = nullptr;  // the address space of the window and its room
  char* window_ = nullptr;    // the window, while the file is mapped
  bool mapping_tried_ = false;
  bool huge_pages_seen_ = false;
  bool lent_mapped_ = false;  // the last block lent was a window
  int looks_ = 0;             // at windows, for huge pages
  long huge_kib_before_ = 0;  // of files in huge pages before the first window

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
