#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp and mkstemp are POSIX's
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/placed_path.h"
#include "platform/posix/read_ahead.h"
#include "platform/system_parts.h"

namespace xferview {
namespace {

// A temporary folder, removed with its content at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xferview-files-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, hence the writable string. path_
    // stays empty on failure, which tests can assert on.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a file it cannot remove, as a destructor
    // must not. Links are removed themselves, not followed.
    std::filesystem::remove_all(path_, ignored);
  }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The whole file, with no newline translation; a file that cannot be opened gives an empty string.
std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, in order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The opens as the platform makes them; `why` keeps the words of a failure.
std::unique_ptr<ByteSource> OpenToRead(const std::string& path, Links links = Links::kFollow,
                                       std::string* why = nullptr) {
  std::string words;
  return OpenSystemFileForReading(path.c_str(), links, why != nullptr ? *why : words);
}

std::unique_ptr<ByteSink> OpenToWrite(const std::string& path, WriteMode mode, Links links = Links::kFollow,
                                      std::string* why = nullptr) {
  std::string words;
  return OpenSystemFileForWriting(path.c_str(), mode, links, why != nullptr ? *why : words);
}

TEST(PosixFiles, FolderCannotBeOpenedForReading) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::string why;
  EXPECT_EQ(OpenToRead(folder.path(), Links::kFollow, &why), nullptr);
  EXPECT_EQ(why, "it is a folder");
  EXPECT_EQ(OpenToRead(folder.PathOf("missing"), Links::kFollow, &why), nullptr);
  EXPECT_EQ(why, "No such file or directory");
}

TEST(PosixFiles, OpenThatSucceedsLeavesTheReasonOfTheLastFailure) {
  TempFolder folder;
  std::ofstream(folder.PathOf("MSG.TXT")) << "message\r\n";
  std::string why = "Permission denied";
  EXPECT_NE(OpenToRead(folder.PathOf("MSG.TXT"), Links::kRefuse, &why), nullptr);
  EXPECT_NE(OpenToWrite(folder.PathOf("MSG.TXT"), WriteMode::kAppend, Links::kRefuse, &why), nullptr);
  EXPECT_EQ(why, "Permission denied");
}

TEST(PosixFiles, AppendingKeepsWhatWasThere) {
  TempFolder folder;
  const std::string path = folder.PathOf("XFERVIEW.ERR");
  for (const char* entry : {"one\r\n", "two\r\n"}) {
    auto sink = OpenToWrite(path, WriteMode::kAppend);
    ASSERT_NE(sink, nullptr);
    sink->Write(entry);
  }
  EXPECT_EQ(Content(path), "one\r\ntwo\r\n");
}

TEST(PosixFiles, ReadingGivesTheBytesAsTheyAre) {
  TempFolder folder;
  const std::string path = folder.PathOf("MAIL.LOG");
  const std::string bytes("a\0b\r\n\x1a\xff", 7);
  std::ofstream(path, std::ios::binary) << bytes;
  auto source = OpenToRead(path);
  ASSERT_NE(source, nullptr);
  char buffer[16];
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(source->Read(buffer, sizeof buffer))), bytes);
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 0);
}

// Bytes that differ from block to block, so that blocks out of order show.
std::string LargeFileBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // 251 does not divide the block size, so the pattern is shifted in each block, and the block
  // number changes it further. Byte 0 is 0, while byte 131072 is (131072 % 251) ^ 1 = 50 ^ 1 = 51.
  for (std::size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>((at % 251) ^ (at / 131072));
  return bytes;
}

// A large file is read ahead in blocks; its bytes come all the same, in
// order, up to the capacity asked for, and then the end.
TEST(PosixFiles, LargeFileReadAheadGivesItsBytesInOrder) {
  constexpr std::size_t kBlock = 128 * 1024;
  const struct {
    std::size_t size;
    std::size_t capacity;
  } cases[] = {
      {8 * kBlock, kBlock},          // whole blocks only: the end is a read of its own
      {8 * kBlock + 1000, kBlock},   // the end in a short block
      {11 * kBlock + 77, 100000},    // reads that cut blocks
      {9 * kBlock + 5, 3 * kBlock},  // more asked for than a block
      {10 * kBlock + 3, 40000},      // less
  };
  TempFolder folder;
  const std::string path = folder.PathOf("MAIL.LOG");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes read by " + std::to_string(c.capacity));
    const std::string bytes = LargeFileBytes(c.size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    auto source = OpenToRead(path);
    ASSERT_NE(source, nullptr);
    std::string read;
    std::string buffer(c.capacity, '\0');
    for (std::ptrdiff_t got; (got = source->Read(buffer.data(), c.capacity)) > 0;) {
      EXPECT_LE(static_cast<std::size_t>(got), c.capacity);
      read.append(buffer.data(), static_cast<std::size_t>(got));
    }
    EXPECT_TRUE(read == bytes) << read.size() << " bytes read";
    EXPECT_EQ(source->Read(buffer.data(), c.capacity), 0);  // and the end again
  }
}

// The same bytes lent in the read-ahead's blocks, with room before each that
// may be written, and writes there or in a block leave the file as it was;
// a small file, read as it is asked for, lends none.
TEST(PosixFiles, LargeFileReadAheadLendsItsBytesInOrder) {
  TempFolder folder;
  const std::string path = folder.PathOf("MAIL.LOG");
  for (const std::size_t size : {std::size_t{16} * 65536, std::size_t{16} * 65536 + 1000}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    const std::string bytes = LargeFileBytes(size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    auto source = OpenToRead(path);
    ASSERT_NE(source, nullptr);
    std::string lent;
    for (std::optional<LentBytes> block; (block = source->Lend()).has_value() && block->size > 0;) {
      EXPECT_LE(static_cast<std::size_t>(block->size), std::max(ReadAhead::kBlockSize, ReadAhead::kWindowSize));
      lent.append(block->bytes, static_cast<std::size_t>(block->size));
      std::fill_n(block->bytes - LentBytes::kRoomBefore, LentBytes::kRoomBefore, 'x');
      block->bytes[0] = 'x';
    }
    EXPECT_TRUE(lent == bytes) << lent.size() << " bytes lent";
    const std::optional<LentBytes> end = source->Lend();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->size, 0);  // and the end again
    std::ostringstream on_disk;
    on_disk << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_TRUE(on_disk.str() == bytes) << "the file changed";
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "one\r\n";
  auto small = OpenToRead(path);
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(small->Lend().has_value());
  char buffer[16];
  EXPECT_EQ(small->Read(buffer, sizeof buffer), 5);
}

// A reader that stops early, after one read or none, closes the file.
TEST(PosixFiles, LargeFileLeftEarlyIsClosed) {
  TempFolder folder;
  const std::string path = folder.PathOf("MAIL.LOG");
  const std::string bytes = LargeFileBytes(16 * 128 * 1024);
  std::ofstream(path, std::ios::binary) << bytes;
  for (int reads = 0; reads < 3; ++reads) {
    auto source = OpenToRead(path);
    ASSERT_NE(source, nullptr);
    char buffer[4096];
    for (int read = 0; read < reads; ++read) {
      ASSERT_EQ(source->Read(buffer, sizeof buffer), static_cast<std::ptrdiff_t>(sizeof buffer));
      EXPECT_EQ(std::string(buffer, sizeof buffer),
                bytes.substr(static_cast<std::size_t>(read) * sizeof buffer, sizeof buffer));
    }
  }
}

TEST(PosixFiles, LostBytesAreToldAtFlushAndFinish) {
  auto sink = OpenToWrite("/dev/full", WriteMode::kTruncate);
  ASSERT_NE(sink, nullptr);
  sink->Write("SYSOP\r\n");
  EXPECT_FALSE(sink->Flush());
  EXPECT_FALSE(sink->Finish());
  EXPECT_FALSE(sink->Commit());
}

TEST(PosixFiles, RefusedLinkIsNotOpened) {
  TempFolder folder;
  std::ofstream(folder.PathOf("victim")) << "precious\n";
  ASSERT_EQ(symlink("victim", folder.PathOf("MSG.TXT").c_str()), 0);
  std::string why;
  EXPECT_EQ(OpenToWrite(folder.PathOf("MSG.TXT"), WriteMode::kTruncate, Links::kRefuse, &why), nullptr);
  EXPECT_EQ(why, "it is a symbolic link");
  why.clear();
  EXPECT_EQ(OpenToRead(folder.PathOf("MSG.TXT"), Links::kRefuse, &why), nullptr);
  EXPECT_EQ(why, "it is a symbolic link");
  EXPECT_NE(OpenToRead(folder.PathOf("MSG.TXT"), Links::kFollow), nullptr);
  EXPECT_EQ(Content(folder.PathOf("victim")), "precious\n");
}

TEST(PosixFiles, ReplacementOfALinkRenewsItsTargetAndKeepsTheLink) {
  TempFolder folder;
  std::filesystem::create_directory(folder.PathOf("display"));
  std::ofstream(folder.PathOf("display/news.asc")) << "old\r\n";
  ASSERT_EQ(symlink("display/news.asc", folder.PathOf("NEWS.ASC").c_str()), 0);
  ASSERT_EQ(symlink("NEWS.ASC", folder.PathOf("LINK.ASC").c_str()), 0);  // a chain of two
  auto sink = OpenToWrite(folder.PathOf("LINK.ASC"), WriteMode::kReplaceWhole);
  ASSERT_NE(sink, nullptr);
  sink->Write("new\r\n");
  EXPECT_EQ(Content(folder.PathOf("display/news.asc")), "old\r\n");  // nothing before the rename
  EXPECT_TRUE(sink->Finish());
  EXPECT_TRUE(sink->Commit());
  EXPECT_TRUE(sink->SyncFolder());
  EXPECT_EQ(Content(folder.PathOf("display/news.asc")), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("NEWS.ASC")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("LINK.ASC")));
}

TEST(PosixFiles, LinksInALoopCannotBeReplaced) {
  TempFolder folder;
  ASSERT_EQ(symlink("B", folder.PathOf("A").c_str()), 0);
  ASSERT_EQ(symlink("A", folder.PathOf("B").c_str()), 0);
  std::string why;
  EXPECT_EQ(OpenToWrite(folder.PathOf("A"), WriteMode::kReplaceWhole, Links::kFollow, &why), nullptr);
  EXPECT_EQ(why, "a chain of more than 40 symbolic links");
}

TEST(PosixFiles, ReplacementNeverFinishedLeavesNothingBehind) {
  TempFolder folder;
  std::ofstream(folder.PathOf("NEWS.ASC")) << "old\r\n";
  {
    auto sink = OpenToWrite(folder.PathOf("NEWS.ASC"), WriteMode::kReplaceWhole);
    ASSERT_NE(sink, nullptr);
    sink->Write("half a bulletin");
  }
  EXPECT_EQ(Content(folder.PathOf("NEWS.ASC")), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A new file goes in under its name only where nothing stands there at its
// commit, whatever stands there: a file, a link (to nothing, even), a FIFO
// (never opened). What stands there stays as it was, and the new file's
// temporary name is gone.
TEST(PosixFiles, NewFileNeverReplacesWhatTookItsName) {
  const struct {
    const char* taken_by;
    bool (*take)(const std::string& path);  // false when it could not be made
    bool (*stayed)(const std::string& path);
  } cases[] = {
      {"file", [](const std::string& path) { return !!(std::ofstream(path) << "another board's packet"); },
       [](const std::string& path) { return Content(path) == "another board's packet"; }},
      {"link", [](const std::string& path) { return symlink("nowhere", path.c_str()) == 0; },
       [](const std::string& path) { return std::filesystem::read_symlink(path) == "nowhere"; }},
      {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
       [](const std::string& path) { return std::filesystem::is_fifo(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken_by);
    TempFolder folder;
    const std::string path = folder.PathOf("2d282be8.pkt");
    auto sink = OpenToWrite(path, WriteMode::kCreateNew, Links::kRefuse);
    ASSERT_NE(sink, nullptr);
    sink->Write("report");
    ASSERT_TRUE(c.take(path));  // after the caller looked and opened
    EXPECT_TRUE(sink->Finish());
    EXPECT_FALSE(sink->Commit());
    EXPECT_TRUE(sink->NameTaken());
    EXPECT_EQ(sink->FailureReason(), "File exists");
    EXPECT_FALSE(sink->SyncFolder());
    sink.reset();
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2d282be8.pkt"});
    EXPECT_TRUE(c.stayed(path));
  }
}

TEST(PosixFiles, NewFileGoesInUnderAFreeNameWhole) {
  TempFolder folder;
  const std::string path = folder.PathOf("2d282be8.pkt");
  auto sink = OpenToWrite(path, WriteMode::kCreateNew, Links::kRefuse);
  ASSERT_NE(sink, nullptr);
  sink->Write("report");
  ASSERT_EQ(Names(folder.path()).size(), 1u);
  EXPECT_NE(Names(folder.path()).front(), "2d282be8.pkt");  // nothing under the name before the commit
  EXPECT_TRUE(sink->Commit());
  EXPECT_FALSE(sink->NameTaken());
  EXPECT_TRUE(sink->SyncFolder());
  sink.reset();
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"2d282be8.pkt"});
  EXPECT_EQ(Content(path), "report");
  // Readable by a tosser of another user, as the umask allows.
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
}

// The way of a file system without RENAME_NOREPLACE: a second name made
// with link(), which never replaces either, then the first removed.
TEST(PosixFiles, LinkingInNeverReplacesEither) {
  TempFolder folder;
  const FolderHandle at(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(at.valid());
  std::ofstream(folder.PathOf("new.tmp")) << "report";
  std::ofstream(folder.PathOf("taken.pkt")) << "another board's packet";
  errno = 0;
  EXPECT_FALSE(LinkInWithoutReplacing(at.fd(), "new.tmp", "taken.pkt"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Content(folder.PathOf("taken.pkt")), "another board's packet");
  EXPECT_EQ(Content(folder.PathOf("new.tmp")), "report");
  EXPECT_TRUE(LinkInWithoutReplacing(at.fd(), "new.tmp", "free.pkt"));
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"free.pkt", "taken.pkt"}));
  EXPECT_EQ(Content(folder.PathOf("free.pkt")), "report");
  struct stat info {};
  ASSERT_EQ(stat(folder.PathOf("free.pkt").c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 1u);
}

TEST(PosixFiles, SameFolderIsTheSameFolderOnDiskHoweverItIsWritten) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::filesystem::create_directories(folder.PathOf("usr/bin"));
  std::filesystem::create_directories(folder.PathOf("usr/lib"));
  ASSERT_EQ(symlink("usr/bin", folder.PathOf("bin").c_str()), 0);
  std::ofstream(folder.PathOf("usr/bin/xferview")) << "";
  const struct {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"usr/bin", "usr/bin/", true},                    // a trailing separator
      {"usr/bin/", "usr/lib/../bin", true},             // a way round
      {"bin/", "usr/bin", true},                        // a link to the folder
      {"usr/bin/", "usr/lib/", false},                  // another folder
      {"usr/bin/", "usr/", false},                      // the folder above
      {"usr/sbin/", "usr/sbin/", false},                // no such folder
      {"usr/bin/xferview", "usr/bin/xferview", false},  // a file is no folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    EXPECT_EQ(IsSameSystemFolder(folder.PathOf(c.first).c_str(), folder.PathOf(c.second).c_str()), c.same);
  }
  EXPECT_FALSE(IsSameSystemFolder("", folder.path().c_str()));
}

}  // namespace
}  // namespace xferview
