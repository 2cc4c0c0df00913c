#include "platform/posix/read_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/platform.h"

namespace xferview {
namespace {

// What cannot be read at an offset, a pipe, fails at the first read and
// stays failed: never taken as the end.
TEST(PosixReadAhead, FailedReadIsToldAndStays) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    ReadAhead read_ahead(ends[0]);
    ASSERT_TRUE(read_ahead.Start());
    char buffer[64];
    EXPECT_EQ(read_ahead.Read(buffer, sizeof buffer), kReadFailed);
    EXPECT_EQ(read_ahead.Read(buffer, sizeof buffer), kReadFailed);
  }
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace xferview
