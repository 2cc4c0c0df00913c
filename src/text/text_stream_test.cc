#include "text/text_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// On the console each ESC[2J is followed by ESC[H, wherever it stands in a
// write and however many a write holds; nothing else changes.
TEST(ConsoleStream, HomesTheCursorAfterEachClear) {
  const struct {
    const char* written;
    const char* shown;
  } cases[] = {
      {"no clear\n", "no clear\n"},
      {"\x1b[2J", "\x1b[2J\x1b[H"},
      {"\x1b[40m\x1b[2J\x1b[46m  ", "\x1b[40m\x1b[2J\x1b[H\x1b[46m  "},
      {"a\x1b[2Jb\x1b[2J", "a\x1b[2J\x1b[Hb\x1b[2J\x1b[H"},
      {"\x1b[2K\x1b[J\x1b[2", "\x1b[2K\x1b[J\x1b[2"},  // other erasures, and a part of one
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    ConsoleStream console(platform);
    console.Write(c.written);
    EXPECT_EQ(platform.console, c.shown) << c.written;
  }
}

TEST(DosFileStream, KeepsAClearAsItStands) {
  FakePlatform platform;
  {
    DosFileStream file(platform.OpenForWriting("NEWS.ANS", WriteMode::kTruncate));
    file.Write("\x1b[40m\x1b[2J\x1b[46m\n");
    ASSERT_TRUE(file.Finish());
  }
  EXPECT_EQ(platform.files["NEWS.ANS"], "\x1b[40m\x1b[2J\x1b[46m\r\n");
}

}  // namespace
}  // namespace xferview
