#include "platform/windows/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/sink_buffer.h"
#include "platform/windows/api.h"
#include "platform/windows/interrupts.h"

namespace xferview {

namespace {

// A read or write hands the system at most this much at once.
constexpr std::size_t kLargestTransfer = 1u << 30;
// Names tried for the new file of a replacement before giving up.
constexpr int kTemporaryNameTries = 100;

// Others may read, write and delete (or rename over) a file while the run
// has it open: the mail program goes on writing its log, and the board
// shows the old bulletin while the new one is moved in.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool Has(DWORD attributes, DWORD wanted) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & wanted) != 0;
}

// The open file is neither a folder nor a reparse point (a symbolic link
// or a junction), whatever the path named when it was checked.
bool OpenedFileIsPlain(HANDLE file, Links links) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) == 0) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  return links == Links::kFollow || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Opens `path` as CreateFileW does; with Links::kRefuse a reparse point is
// never followed and never opened.
OwnedHandle OpenHandle(const std::wstring& path, DWORD access, DWORD disposition, Links links) {
  if (path.empty()) return OwnedHandle();
  const bool refuse = links == Links::kRefuse;
  if (refuse && Has(AttributesOf(path), FILE_ATTRIBUTE_REPARSE_POINT)) return OwnedHandle();
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  OwnedHandle file(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
  if (!file.valid() || !OpenedFileIsPlain(file.get(), links)) return OwnedHandle();
  return file;
}

class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(OwnedHandle file) : file_(std::move(file)) {}

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    ThrowIfInterrupted();
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(capacity, kLargestTransfer));
    if (ReadFile(file_.get(), buffer, wanted, &got, nullptr) == 0) {
      // A pipe whose writer has gone is at its end.
      return GetLastError() == ERROR_BROKEN_PIPE ? 0 : kReadFailed;
    }
    return static_cast<std::ptrdiff_t>(got);
  }

 private:
  OwnedHandle file_;
};

class HandleSink final : public BufferedSink {
 public:
  // `temporary_path` is set for a replacement: the file being written,
  // moved over `final_path` at Commit.
  HandleSink(OwnedHandle file, std::wstring final_path, std::wstring temporary_path)
      : file_(std::move(file)), final_path_(std::move(final_path)), temporary_path_(std::move(temporary_path)) {}

  ~HandleSink() override {
    if (file_.valid()) {
      if (!Replaces()) WriteBuffer();  // a replacement not finished is dropped whole
      file_.Close();
    }
    if (Replaces() && !committed_) DeleteFileW(temporary_path_.c_str());
  }

  bool Finish() override {
    if (!file_.valid()) return !failed_;
    ThrowIfInterrupted();
    WriteBuffer();
    // A replacement must be on disk before it is moved in.
    if (!failed_ && Replaces() && FlushFileBuffers(file_.get()) == 0) failed_ = true;
    if (!file_.Close()) failed_ = true;
    // An interruption that came while the file was written stops the run
    // before the file is put to use (moved in, or handed to a child).
    ThrowIfInterrupted();
    return !failed_;
  }

  bool Commit() override {
    if (!Finish()) return false;
    if (!Replaces() || committed_) return true;
    // Write-through: the move is on disk, folder entry included, when the
    // call returns.
    if (MoveFileExW(temporary_path_.c_str(), final_path_.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
      failed_ = true;
      return false;  // the destructor removes the new file
    }
    committed_ = true;
    return true;
  }

  // The move of Commit was written through to the folder already.
  bool SyncFolder() override { return Commit() && !failed_; }

 private:
  bool Replaces() const { return !temporary_path_.empty(); }

  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    DWORD put = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (WriteFile(file_.get(), data, wanted, &put, nullptr) == 0) return -1;
    return static_cast<std::ptrdiff_t>(put);
  }

  OwnedHandle file_;
  std::wstring final_path_;
  std::wstring temporary_path_;
  bool committed_ = false;
};

// A name beside `target` that no file has yet, and the new file under it.
std::unique_ptr<ByteSink> CreateBeside(const std::wstring& target) {
  static unsigned counter = 0;
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    wchar_t suffix[32];
    std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%04lX%02X",
                  static_cast<unsigned long>(GetCurrentProcessId() & 0xFFFF), ++counter & 0xFF);
    std::wstring temporary = target + suffix;
    OwnedHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return std::make_unique<HandleSink>(std::move(file), target, std::move(temporary));
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

// The file that a path names at the end of its symbolic links, which a
// replacement renews so that the links stay: a bulletin linked to where the
// board shows it is updated there. A path to no file yet names the file to
// be made.
std::wstring FinalTarget(const std::wstring& path) {
  OwnedHandle file(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                               nullptr));
  if (!file.valid()) return path;
  const DWORD length = GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
  if (length == 0) return path;
  std::wstring final_path(length, L'\0');
  const DWORD written = GetFinalPathNameByHandleW(file.get(), final_path.data(), length, FILE_NAME_NORMALIZED);
  if (written == 0 || written >= length) return path;
  final_path.resize(written);
  return final_path;
}

std::unique_ptr<ByteSink> OpenReplacement(const std::wstring& path) {
  if (path.empty()) return nullptr;
  const std::wstring target = FinalTarget(path);
  if (Has(AttributesOf(target), FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
  return CreateBeside(target);
}

}  // namespace

std::unique_ptr<ByteSource> OpenWindowsFileForReading(const char* path, Links links) {
  ThrowIfInterrupted();
  OwnedHandle file = OpenHandle(WideText(path), GENERIC_READ, OPEN_EXISTING, links);
  if (!file.valid()) return nullptr;
  return std::make_unique<HandleSource>(std::move(file));
}

std::unique_ptr<ByteSink> OpenWindowsFileForWriting(const char* path, WriteMode mode, Links links) {
  ThrowIfInterrupted();
  const std::wstring wide = WideText(path);
  if (mode == WriteMode::kReplaceWhole) return OpenReplacement(wide);
  // Append-only access: every write lands at the end, whoever else writes.
  const bool append = mode == WriteMode::kAppend;
  OwnedHandle file = OpenHandle(wide, append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE,
                                append ? OPEN_ALWAYS : CREATE_ALWAYS, links);
  if (!file.valid()) return nullptr;
  return std::make_unique<HandleSink>(std::move(file), wide, std::wstring());
}

bool DeleteWindowsFile(const char* path) {
  if (DeleteFileW(WideText(path).c_str()) != 0) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool IsWindowsPathMissing(const char* path) {
  if (GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

namespace {

// Where a folder lies: its volume and its number on that volume, which
// tell it apart however its path is written. Nothing for what is no folder.
std::optional<std::pair<DWORD, std::uint64_t>> FolderIdentity(const char* path) {
  const std::wstring wide = WideText(path);
  if (wide.empty()) return std::nullopt;
  OwnedHandle folder(CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                 nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!folder.valid() || GetFileInformationByHandle(folder.get(), &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  return std::make_pair(info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

}  // namespace

bool IsSameWindowsFolder(const char* first, const char* second) {
  const auto first_identity = FolderIdentity(first);
  return first_identity.has_value() && first_identity == FolderIdentity(second);
}

}  // namespace xferview
