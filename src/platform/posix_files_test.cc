/*
 * Tests the file functions on real files, each test in a temporary folder of its own that goes
 * when the test ends. They cover what cannot be opened, appending over two separate sinks, and
 * reading bytes back unchanged.
 */
#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace xferview {
namespace {

// A temporary folder, removed with its content at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xferview-files-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure there rather than throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PosixFiles, FolderCannotBeOpenedForReading) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  EXPECT_EQ(OpenPosixFileForReading(folder.path().c_str()), nullptr);
  EXPECT_EQ(OpenPosixFileForReading(folder.PathOf("missing").c_str()), nullptr);
}

TEST(PosixFiles, AppendingKeepsWhatWasThere) {
  TempFolder folder;
  const std::string path = folder.PathOf("XFERVIEW.ERR");
  for (const char* entry : {"one\r\n", "two\r\n"}) {
    auto sink = OpenPosixFileForWriting(path.c_str(), WriteMode::kAppend);
    ASSERT_NE(sink, nullptr);
    // No Commit: the sink's destructor, at the end of each pass, writes the entry out before the
    // next sink opens.
    sink->Write(entry);
  }
  EXPECT_EQ(Content(path), "one\r\ntwo\r\n");
}

TEST(PosixFiles, ReadingGivesTheBytesAsTheyAre) {
  TempFolder folder;
  const std::string path = folder.PathOf("MAIL.LOG");
  // The length is given because the text holds a NUL, where a plain C string would end after one
  // byte.
  const std::string bytes("a\0b\r\n\x1a\xff", 7);
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before it
  // is opened for reading.
  std::ofstream(path, std::ios::binary) << bytes;
  auto source = OpenPosixFileForReading(path.c_str());
  ASSERT_NE(source, nullptr);
  char buffer[16];
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(source->Read(buffer, sizeof buffer))), bytes);
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 0);
}

}  // namespace
}  // namespace xferview
