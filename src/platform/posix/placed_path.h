// Where a path leads under the link rule of the POSIX platform: each part
// of the path is walked from an open folder to the next, and a symbolic
// link on the way (a folder's as much as the file's) is followed only when
// it belongs to the run's user or to root. A user who may write a folder
// of the board could otherwise put a link to a folder of root's in place of
// www/ and have a root run replace, read or clean up root's files there.
// What is done at the end is done relative to the open folder, so that a
// link put in place after the walk is never followed either.
#pragma once

#include <string>

namespace xferview {

// A folder opened for the walk (O_PATH), closed when it goes.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The last part of a path: followed to the end of its links (a news file
// linked to where the board shows it), or taken as it stands (a file that
// must never be a link, a file to be removed).
enum class LastPart { kFollowLinks, kAsItStands };

// The folder that holds the last part of a path, open, and the name of that
// part in it: what the *at calls take.
struct PlacedPath {
  FolderHandle folder;
  std::string name;
  // The errno of a walk that failed (0 when it did not), and the words for
  // it: "the symbolic link www belongs to another user".
  int error = 0;
  std::string why;

  bool placed() const { return error == 0; }
};

// Walks `path` under the link rule: every link on the way, and the last
// part's with LastPart::kFollowLinks, is followed only when it belongs to
// the run's user or to root, and a chain of up to 40 links in all, as the
// kernel counts. With kFollowLinks the name at the end is no link (or
// nothing yet: the file to be made).
PlacedPath PlacePath(const std::string& path, LastPart last);

// The walk's words for a loop.
inline constexpr char kTooManyLinks[] = "a chain of more than 40 symbolic links";

// The calls of a replacement in the folder of a walk.

// Makes the folder's entries durable: a renamed file is not on disk until
// its folder is. A file system that cannot sync folders (EINVAL) keeps them
// as well as it can. Gives 0 or the errno of the failure.
int SyncFolderEntries(int folder);
// Swaps two files of the folder in one step, where the file system can;
// false with errno EINVAL or ENOSYS where it cannot.
bool ExchangeInFolder(int folder, const std::string& first, const std::string& second);
// Renames `from` to `to` in the folder only where nothing stands at `to`
// (RENAME_NOREPLACE); false with errno EEXIST when something does, or with
// the errno of another failure. Where the file system has no such rename
// (EINVAL, ENOSYS: some network file systems), LinkInWithoutReplacing.
bool MoveInWithoutReplacing(int folder, const std::string& from, const std::string& to);
// The same by a second name `to` of the file (link(), which never replaces
// either) and then the removal of `from`; a `from` that cannot be removed
// takes `to` away again, so that the file keeps one name.
bool LinkInWithoutReplacing(int folder, const std::string& from, const std::string& to);
// "NAME." and six letters or digits, as mkostemp names its files: a name
// for a temporary file beside NAME, different at each call.
std::string TemporaryNameBeside(const std::string& name);
// A new file of that name made in the folder (O_EXCL, never through a
// link), open for writing; -1 with errno when none could be made.
int CreateTemporaryFile(int folder, const std::string& beside, std::string& name);

// Gives the file `name` in `folder` a second name under a free temporary
// name beside it, which `link_name` then holds; false (errno set) when
// none could be had.
bool LinkUnderTemporaryName(int folder, const std::string& name, std::string& link_name);

}  // namespace xferview
