#include "platform/posix/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp and mkstemp are POSIX's
#include <unistd.h>

#include <algorithm>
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

}  // namespace
}  // namespace xferview
