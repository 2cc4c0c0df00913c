#include "platform/posix/placed_path.h"

#include <fcntl.h>
#include <stdio.h>  // NOLINT(modernize-deprecated-headers): renameat2, which _GNU_SOURCE brings
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace xferview {

namespace {

// A chain of more symbolic links than this is a loop, as the kernel counts.
constexpr int kMaxLinkHops = 40;

// Names tried for a temporary file before giving up.
constexpr int kTemporaryNameTries = 100;

// O_PATH where the system has it: a folder is walked through without the
// right to read it.
#ifdef O_PATH
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kWalkFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

// A link is followed only when it belongs to the run's user or to root.
bool MayFollow(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

// Puts the parts of `text` on `parts`, the first part last, so that the
// walk takes them from the back. A "/" at the end asks for a folder, which
// "." stands for.
void PushParts(std::string_view text, std::vector<std::string>& parts) {
  std::vector<std::string> in_order;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t slash = text.find('/', at);
    const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
    if (end > at) in_order.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (!text.empty() && text.back() == '/') in_order.emplace_back(".");
  for (auto part = in_order.rbegin(); part != in_order.rend(); ++part) parts.push_back(*part);
}

PlacedPath Reached(FolderHandle folder, std::string name) {
  PlacedPath placed;
  placed.folder = std::move(folder);
  placed.name = std::move(name);
  return placed;
}

PlacedPath Failed(int error, std::string why = {}) {
  PlacedPath failed;
  failed.error = error;
  failed.why = why.empty() ? std::strerror(error) : std::move(why);
  return failed;
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) close(fd_);
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

PlacedPath PlacePath(const std::string& path, LastPart last) {
  if (path.empty()) return Failed(ENOENT);
  FolderHandle folder(open(path.front() == '/' ? "/" : ".", kWalkFlags));
  if (!folder.valid()) return Failed(errno);
  // The path up to the folder of the walk, as the words of a refusal name it.
  std::string walked = path.front() == '/' ? "/" : "";
  std::vector<std::string> parts;
  PushParts(path, parts);
  if (parts.empty()) parts.emplace_back(".");  // "/" itself
  int hops = 0;
  for (;;) {
    std::string name = std::move(parts.back());
    parts.pop_back();
    const bool at_the_end = parts.empty();
    if (at_the_end && last == LastPart::kAsItStands) return Reached(std::move(folder), std::move(name));
    struct stat info {};
    if (fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      // Nothing at the end yet: the file to be made there.
      if (at_the_end && errno == ENOENT) return Reached(std::move(folder), std::move(name));
      return Failed(errno);
    }
    if (S_ISLNK(info.st_mode)) {
      if (++hops > kMaxLinkHops) return Failed(ELOOP, kTooManyLinks);
      if (!MayFollow(info)) return Failed(EPERM, "the symbolic link " + walked + name + " belongs to another user");
      std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
      const ssize_t length = readlinkat(folder.fd(), name.c_str(), target.data(), target.size());
      if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return Failed(length < 0 ? errno : EINVAL);
      const std::string_view text(target.data(), static_cast<std::size_t>(length));
      if (text.front() == '/') {
        folder = FolderHandle(open("/", kWalkFlags));
        if (!folder.valid()) return Failed(errno);
        walked = "/";
      }
      PushParts(text, parts);
      if (parts.empty()) parts.emplace_back(".");
      continue;
    }
    if (at_the_end) return Reached(std::move(folder), std::move(name));
    if (!S_ISDIR(info.st_mode)) return Failed(ENOTDIR);
    // O_NOFOLLOW: a link put here since the look above is refused, not followed.
    FolderHandle next(openat(folder.fd(), name.c_str(), kWalkFlags));
    if (!next.valid()) return Failed(errno);
    folder = std::move(next);
    walked += name + "/";
  }
}

int SyncFolderEntries(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int synced = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  if (close(fd) != 0 && synced == 0) return errno;
  return synced;
}

bool ExchangeInFolder(int folder, const std::string& first, const std::string& second) {
#ifdef RENAME_EXCHANGE
  return renameat2(folder, first.c_str(), folder, second.c_str(), RENAME_EXCHANGE) == 0;
#else
  static_cast<void>(folder);
  static_cast<void>(first);
  static_cast<void>(second);
  errno = ENOSYS;
  return false;
#endif
}

bool MoveInWithoutReplacing(int folder, const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  return LinkInWithoutReplacing(folder, from, to);
}

bool LinkInWithoutReplacing(int folder, const std::string& from, const std::string& to) {
  if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
  if (unlinkat(folder, from.c_str(), 0) == 0) return true;
  const int error = errno;
  unlinkat(folder, to.c_str(), 0);
  errno = error;
  return false;
}

std::string TemporaryNameBeside(const std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string temporary = name + ".";
  for (int at = 0; at < 6; ++at) temporary += kLetters[letter(pick)];
  return temporary;
}

int CreateTemporaryFile(int folder, const std::string& beside, std::string& name) {
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    name = TemporaryNameBeside(beside);
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool LinkUnderTemporaryName(int folder, const std::string& name, std::string& link_name) {
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    std::string candidate = TemporaryNameBeside(name);
    if (linkat(folder, name.c_str(), folder, candidate.c_str(), 0) == 0) {
      link_name = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace xferview
