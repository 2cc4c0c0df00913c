// The bytes of an open file: a source to read them from, a sink to write
// them to. Files, standard output and the fake's files in memory all give
// these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xferview {

// What ByteSource::Read gives when the operating system reported an error.
inline constexpr std::ptrdiff_t kReadFailed = -1;

// Bytes that a source lends where it read them, rather than copying them
// out: see ByteSource::Lend.
struct LentBytes {
  // What may be written before the bytes: room for the start of a line
  // that the block before cut off.
  static constexpr std::size_t kRoomBefore = 4096;

  char* bytes;
  std::ptrdiff_t size;  // as Read says: bytes lent, 0 at the end, or kReadFailed
};

// Bytes of a file opened for reading.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `capacity` bytes and says how many: 0 at the end of the
  // file, kReadFailed after a read error, which is never taken as the end.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t capacity) = 0;
  // The next bytes of the file in the source's own memory, which saves
  // copying them: they and the room before them may be written, and are
  // the caller's until the next call. A source that reads into blocks of
  // its own lends from its first call to its end and is not Read from;
  // one that does not gives std::nullopt, and is Read from instead.
  virtual std::optional<LentBytes> Lend() { return std::nullopt; }
};

// Bytes of a file opened for writing. The sink keeps the first failure the
// operating system reports; the bytes after it are dropped, and Flush,
// Finish and Commit say false from then on.
class ByteSink {
 public:
  // A replacement destroyed before a successful Commit is removed, and the
  // old file stays as it was.
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Hands the buffered bytes to the file; false once any byte was lost.
  virtual bool Flush() = 0;
  // Flushes and closes the file, a replacement synced to disk first; false
  // when the file is not complete on disk.
  virtual bool Finish() = 0;
  // For a replacement, after Finish: puts the new file in the old one's
  // place, the old file kept aside until SyncFolder so that UndoCommit can
  // bring it back; false when that failed, and the new file is then
  // removed. For a new file the same, where no file of its name stands.
  // For the other modes the same as Finish.
  virtual bool Commit() = 0;
  // After a Commit that succeeded, when a later step failed: puts the old
  // file back (removes the new one where there was none); false when that
  // failed. A file written as a stream (a device) cannot be taken back;
  // nothing is done and the answer is true.
  virtual bool UndoCommit() = 0;
  // After Commit: drops the old file kept aside and syncs the folder in
  // which the rename happened, without which it may not survive a crash;
  // false when that failed.
  virtual bool SyncFolder() = 0;
  // The operating system's words for the first failure ("No space left on
  // device"), or "" while there was none.
  virtual std::string FailureReason() const = 0;
  // After a Commit of a new file (WriteMode::kCreateNew) that failed: true
  // when it failed because a file of that name stood there by then, which
  // a caller may answer by trying another name. False for the other modes.
  virtual bool NameTaken() const { return false; }
};

}  // namespace xferview
