/*
 * Runs TakeSystemLock against real files: a free lock, a symbolic link, a missing folder and a
 * lock held elsewhere. Each test works in a TempFolder of its own, so lock files of different
 * tests never meet. A refusal comes back as a null lock with its words in `why`.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp is POSIX's
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/system_parts.h"

namespace xferview {
namespace {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xferview-lock-XXXXXX").string();
    // mkdtemp writes its letters over the X's in place, so it needs the string's own buffer.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(PosixLock, MissingLockFileIsMadeAndTakenWithoutWaiting) {
  TempFolder folder;
  std::string why = "Permission denied";
  int waits = 0;
  const auto lock = TakeSystemLock(
      folder.PathOf("XFERVIEW.LCK").c_str(), [&waits] { ++waits; }, kWaitWithoutLimit, why);
  EXPECT_NE(lock, nullptr);
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.PathOf("XFERVIEW.LCK")));
  EXPECT_EQ(why, "Permission denied");  // left as it was
}

TEST(PosixLock, LinkPlantedAsTheLockFileIsRefusedAndTold) {
  TempFolder folder;
  ASSERT_EQ(symlink("elsewhere", folder.PathOf("XFERVIEW.LCK").c_str()), 0);
  std::string why;
  // PlacePath leaves the last part unfollowed, so openat meets the link itself and O_NOFOLLOW
  // makes it fail with ELOOP.
  EXPECT_EQ(TakeSystemLock(
                folder.PathOf("XFERVIEW.LCK").c_str(), [] {}, kWaitWithoutLimit, why),
            nullptr);
  EXPECT_EQ(why, "it is a symbolic link");
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("elsewhere")));
}

TEST(PosixLock, LockFileInAMissingFolderIsToldInTheSystemsWords) {
  TempFolder folder;
  std::string why;
  // The walk ends with ENOENT at `gone`; only a missing last part would be created.
  EXPECT_EQ(TakeSystemLock(
                folder.PathOf("gone/XFERVIEW.LCK").c_str(), [] {}, kWaitWithoutLimit, why),
            nullptr);
  EXPECT_EQ(why, "No such file or directory");
}

TEST(PosixLock, LockHeldPastTheTimeAllowedIsToldOnce) {
  TempFolder folder;
  const std::string path = folder.PathOf("HISTORY.CSV.lock");
  const int other = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(flock(other, LOCK_EX), 0);  // another open file: another run, for flock
  std::string why;
  int waits = 0;
  // Tries come about 100 ms apart until 1 second has passed, but on_wait runs only before the
  // first pause.
  EXPECT_EQ(TakeSystemLock(
                path.c_str(), [&waits] { ++waits; }, 1, why),
            nullptr);
  EXPECT_EQ(why, "another run held it for 1 second");
  EXPECT_EQ(waits, 1);
  // Closing the only descriptor of that open file ends its flock, so the next call gets the lock.
  close(other);
  EXPECT_NE(TakeSystemLock(
                path.c_str(), [] {}, 1, why),
            nullptr);
}

}  // namespace
}  // namespace xferview
