#include "platform/posix/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp and mkstemp are POSIX's
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace xferview {
namespace {

// A file whose reads fail (open for writing alone, here) fails at the first
// read and stays failed: never taken as the end.
TEST(PosixReadAhead, FailedReadIsToldAndStays) {
  char path[] = "/tmp/xferview-read-ahead-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "bytes", 5), 5);
  close(fd);
  const int write_only = open(path, O_WRONLY);
  unlink(path);
  ASSERT_GE(write_only, 0);
  for (const bool lent : {false, true}) {
    SCOPED_TRACE(lent ? "lent" : "read");
    ReadAhead read_ahead(write_only);
    ASSERT_TRUE(read_ahead.Start());
    char buffer[64];
    for (int turn = 0; turn < 2; ++turn) {
      EXPECT_EQ(lent ? read_ahead.Lend().size : read_ahead.Read(buffer, sizeof buffer), kReadFailed);
    }
  }
  close(write_only);
}

// What has no size to read up to, a pipe, is not read ahead.
TEST(PosixReadAhead, PipeIsNotReadAhead) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(ReadAhead(ends[0]).Start());
  close(ends[0]);
  close(ends[1]);
}

// Bytes written after the start are not read: the file ends where it ended
// then, at a block's end or in the middle of a block.
TEST(PosixReadAhead, FileEndsWhereItEndedAtTheStart) {
  for (const std::size_t size : {2 * ReadAhead::kBlockSize, 2 * ReadAhead::kBlockSize + 77}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    char path[] = "/tmp/xferview-read-ahead-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    unlink(path);
    const std::string bytes(size, 'a');
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ReadAhead read_ahead(fd);
    ASSERT_TRUE(read_ahead.Start());
    const std::string later(ReadAhead::kBlockSize, 'b');
    ASSERT_EQ(write(fd, later.data(), later.size()), static_cast<ssize_t>(later.size()));
    std::string lent;
    for (LentBytes block; (block = read_ahead.Lend()).size > 0;) {
      lent.append(block.bytes, static_cast<std::size_t>(block.size));
    }
    EXPECT_TRUE(lent == bytes) << lent.size() << " bytes lent";
    close(fd);
  }
}

// A read of no bytes answers 0 wherever it comes, never a count of bytes it
// did not give, and takes nothing from the bytes after it: at the start, in
// the middle of a block, at a block's end and at the end of the file.
TEST(PosixReadAhead, ReadOfNoBytesAnswersNoBytes) {
  constexpr std::size_t kBlock = ReadAhead::kBlockSize;
  std::string bytes(3 * kBlock, '\0');
  for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at % 251);
  char path[] = "/tmp/xferview-read-ahead-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  unlink(path);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  {
    ReadAhead read_ahead(fd);
    ASSERT_TRUE(read_ahead.Start());
    std::vector<char> buffer(kBlock);
    std::string got;
    // Pieces that end in the middle of the first block, at its end, and
    // at the end of the file.
    for (const std::size_t piece : {std::size_t{1000}, kBlock - 1000, 2 * kBlock}) {
      EXPECT_EQ(read_ahead.Read(buffer.data(), 0), 0) << "after " << got.size() << " bytes";
      std::size_t wanted = std::min(piece, bytes.size() - got.size());
      while (wanted > 0) {
        const std::ptrdiff_t answer = read_ahead.Read(buffer.data(), std::min(wanted, buffer.size()));
        ASSERT_GT(answer, 0);
        got.append(buffer.data(), static_cast<std::size_t>(answer));
        wanted -= static_cast<std::size_t>(answer);
      }
    }
    EXPECT_EQ(read_ahead.Read(buffer.data(), 0), 0);
    EXPECT_EQ(read_ahead.Read(buffer.data(), buffer.size()), 0);
    EXPECT_EQ(got, bytes);
  }
  close(fd);
}

// The blocks come in order up to the end, whether lent or copied out, and
// the end again after it.
TEST(PosixReadAhead, BlocksComeInOrderLentOrCopied) {
  char path[] = "/tmp/xferview-read-ahead-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string bytes(5 * ReadAhead::kBlockSize + 333, '\0');
  for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at % 251 ^ at / 65536);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  {
    ReadAhead lent_from(fd);
    ASSERT_TRUE(lent_from.Start());
    std::string lent;
    for (LentBytes block; (block = lent_from.Lend()).size > 0;) {
      lent.append(block.bytes, static_cast<std::size_t>(block.size));
    }
    EXPECT_TRUE(lent == bytes) << lent.size() << " bytes lent";
    EXPECT_EQ(lent_from.Lend().size, 0);
  }
  {
    ReadAhead read_from(fd);
    ASSERT_TRUE(read_from.Start());
    std::string read;
    char buffer[40000];
    for (std::ptrdiff_t got; (got = read_from.Read(buffer, sizeof buffer)) > 0;) {
      read.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_TRUE(read == bytes) << read.size() << " bytes read";
    EXPECT_EQ(read_from.Read(buffer, sizeof buffer), 0);
  }
  close(fd);
  unlink(path);
}

// A file of `size` bytes in `folder`, open for reading and already
// unlinked, whose bytes are `bytes`: no two windows alike.
int OpenFileOf(const std::string& folder, std::size_t size, std::string& bytes) {
  bytes.assign(size, '\0');
  for (std::size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>((at % 251) ^ (at >> 21));
  std::string path = folder + "/xferview-read-ahead-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return fd;
  unlink(path.c_str());
  for (std::size_t written = 0; written < size;) {
    const ssize_t wrote = write(fd, bytes.data() + written, size - written);
    if (wrote <= 0) {
      close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(wrote);
  }
  return fd;
}

// A file cut short while a window of it is mapped: the bytes of the window
// past the cut read as zeros rather than end the process with SIGBUS, and
// the next block, and each after it, is a read error, never the end.
TEST(PosixReadAhead, FileCutShortUnderAWindowIsAReadError) {
  std::string bytes;
  const int fd = OpenFileOf("/tmp", 3 * ReadAhead::kWindowSize, bytes);
  ASSERT_GE(fd, 0);
  {
    ReadAhead read_ahead(fd);
    ASSERT_TRUE(read_ahead.Start());
    const LentBytes first = read_ahead.Lend();
    ASSERT_EQ(first.size, static_cast<std::ptrdiff_t>(ReadAhead::kWindowSize));
    ASSERT_TRUE(read_ahead.LentMappedWindow());
    EXPECT_EQ(first.bytes[1000], bytes[1000]);
    ASSERT_EQ(ftruncate(fd, 100), 0);
    EXPECT_EQ(static_cast<volatile const char*>(first.bytes)[ReadAhead::kWindowSize / 2], '\0');
    EXPECT_EQ(read_ahead.Lend().size, kReadFailed);
    EXPECT_EQ(read_ahead.Lend().size, kReadFailed);
  }
  close(fd);
}

// Windows are mapped by one ReadAhead at a time; another reads its blocks.
// Either lends the bytes in order, whether windows and blocks take turns or
// not. In a file system of small pages (tmpfs, as it is mounted by default)
// only the windows that look for huge pages are mapped: every 4th, in the
// first 128 MiB.
TEST(PosixReadAhead, MappedOrReadTheBytesComeInOrder) {
  std::string bytes;
  const int fd = OpenFileOf("/tmp", 3 * ReadAhead::kWindowSize + 4321, bytes);
  ASSERT_GE(fd, 0);
  {
    ReadAhead mapping(fd);
    ReadAhead reading(fd);
    ASSERT_TRUE(mapping.Start());
    ASSERT_TRUE(reading.Start());
    std::string from_windows;
    std::string from_blocks;
    LentBytes window = mapping.Lend();
    EXPECT_TRUE(mapping.LentMappedWindow());
    for (LentBytes block; (block = reading.Lend()).size > 0;) {
      EXPECT_FALSE(reading.LentMappedWindow());
      from_blocks.append(block.bytes, static_cast<std::size_t>(block.size));
    }
    for (; window.size > 0; window = mapping.Lend()) {
      from_windows.append(window.bytes, static_cast<std::size_t>(window.size));
    }
    EXPECT_TRUE(from_windows == bytes) << from_windows.size() << " bytes mapped";
    EXPECT_TRUE(from_blocks == bytes) << from_blocks.size() << " bytes read";
  }
  close(fd);

  std::ifstream shmem_setting("/sys/kernel/mm/transparent_hugepage/shmem_enabled");
  std::string setting;
  std::getline(shmem_setting, setting);
  if (setting.find("[never]") == std::string::npos && setting.find("[deny]") == std::string::npos) {
    GTEST_SKIP() << "tmpfs may keep huge pages here: " << setting;
  }
  const int small_pages = OpenFileOf("/dev/shm", 65 * ReadAhead::kWindowSize + 99, bytes);
  if (small_pages < 0) GTEST_SKIP() << "no room in /dev/shm";
  {
    ReadAhead read_ahead(small_pages);
    ASSERT_TRUE(read_ahead.Start());
    std::string lent;
    std::size_t mapped = 0;
    for (LentBytes block; (block = read_ahead.Lend()).size > 0;) {
      if (read_ahead.LentMappedWindow()) ++mapped;
      lent.append(block.bytes, static_cast<std::size_t>(block.size));
    }
    EXPECT_EQ(mapped, 16U);
    EXPECT_TRUE(lent == bytes) << lent.size() << " bytes lent";
  }
  close(small_pages);
}

}  // namespace
}  // namespace xferview
