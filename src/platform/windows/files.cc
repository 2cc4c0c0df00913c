#include "platform/windows/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <optional>
#include <string>
#include <utility>

#include "platform/sink_buffer.h"
#include "platform/system_parts.h"
#include "platform/windows/api.h"
#include "platform/windows/interrupts.h"
#include "platform/windows/link_owners.h"
#include "platform/windows/pipe_reader.h"

namespace xferview {

std::string WindowsErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string words = length == 0 ? "error " + std::to_string(error) : std::string(text, length);
  if (text != nullptr) LocalFree(text);
  // The system's sentence without its full stop and line end.
  while (!words.empty() &&
         (words.back() == '\n' || words.back() == '\r' || words.back() == '.' || words.back() == ' ')) {
    words.pop_back();
  }
  return words;
}

namespace {

// A read or write hands the system at most this much at once.
constexpr std::size_t kLargestTransfer = 1u << 30;
// Names tried for the new file of a replacement before giving up.
constexpr int kTemporaryNameTries = 100;

// A temporary file of a replacement untouched for longer than this is left
// from a run that was killed: 24 hours in units of 100 ns.
constexpr ULONGLONG kStaleAfter = 24ULL * 3600 * 10000000;
// The part of a temporary file's name behind the name: "." and six hex digits.
constexpr std::size_t kTemporarySuffix = 7;

// Notes why an open failed: the system's words for `error`, or `words`
// when given.
void NoteOpenFailure(std::string& why, DWORD error, const char* words = nullptr) {
  why = words != nullptr ? words : WindowsErrorText(error);
}

std::nullptr_t FailWith(std::string& why, DWORD error, const char* words = nullptr) {
  NoteOpenFailure(why, error, words);
  return nullptr;
}

OwnedHandle Refused(std::string& why, DWORD error, const char* words = nullptr) {
  NoteOpenFailure(why, error, words);
  return OwnedHandle();
}

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool Has(DWORD attributes, DWORD wanted) { return attributes != INVALID_FILE_ATTRIBUTES && (attributes & wanted) != 0; }

FileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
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
OwnedHandle OpenHandle(const std::wstring& path, DWORD access, DWORD disposition, Links links, std::string& why) {
  if (path.empty()) return Refused(why, ERROR_PATH_NOT_FOUND);
  const bool refuse = links == Links::kRefuse;
  if (std::string words = LinkRefusedOn(path, !refuse); !words.empty()) return Refused(why, 0, words.c_str());
  if (refuse && Has(AttributesOf(path), FILE_ATTRIBUTE_REPARSE_POINT)) {
    return Refused(why, ERROR_CANT_ACCESS_FILE, "it is a symbolic link");
  }
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  OwnedHandle file(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
  if (!file.valid()) return Refused(why, GetLastError());
  // Files of the program directory are files on a disk, never a device.
  if (!OpenedFileIsPlain(file.get(), links) || (refuse && GetFileType(file.get()) != FILE_TYPE_DISK)) {
    return Refused(why, ERROR_CANT_ACCESS_FILE, "it is not a regular file");
  }
  return file;
}

class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(OwnedHandle file) : file_(std::move(file)) {}

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    ThrowIfInterrupted();
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(capacity, kLargestTransfer));
    if (ReadFile(file_.get(), buffer, wanted, &got, nullptr) == 0) return kReadFailed;
    return static_cast<std::ptrdiff_t>(got);
  }

 private:
  OwnedHandle file_;
};

// A pipe or a device, whose reads wait where an interruption ends them.
class WaitingSource final : public ByteSource {
 public:
  explicit WaitingSource(OwnedHandle file) : reader_(file.release(), true) {}

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override { return reader_.Read(buffer, capacity); }

 private:
  PipeReader reader_;
};

// A name beside `path` that no file has yet: "." and six hex digits.
std::wstring FreeNameBeside(const std::wstring& path) {
  static unsigned counter = 0;
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    wchar_t suffix[32];
    std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%04lX%02X",
                  static_cast<unsigned long>(GetCurrentProcessId() & 0xFFFF), ++counter & 0xFF);
    std::wstring name = path + suffix;
    if (AttributesOf(name) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) return name;
  }
  return {};
}

class HandleSink final : public BufferedSink {
 public:
  // `temporary_path` is set for a file written beside: the file being
  // written, moved over `final_path` at Commit, or moved to it only where
  // no file has that name (`creates_new`).
  HandleSink(OwnedHandle file, std::wstring final_path, std::wstring temporary_path, bool appends = false,
             bool creates_new = false)
      : file_(std::move(file)),
        final_path_(std::move(final_path)),
        temporary_path_(std::move(temporary_path)),
        appends_(appends),
        creates_new_(creates_new) {
    if (IsReplacement()) new_file_ = IdentityOfOpenFile(file_.get());
  }

  ~HandleSink() override {
    if (file_.valid()) {
      if (!Replaces()) {
        WriteBuffer();  // a replacement not finished is dropped whole
        CutBackAfterFailure();
      }
      file_.Close();
    }
    if (Replaces() && !committed_) DeleteFileW(temporary_path_.c_str());
    if (!backup_path_.empty()) DeleteFileW(backup_path_.c_str());
  }

  bool Finish() override {
    if (!file_.valid()) return !failed_;
    ThrowIfInterrupted();
    WriteBuffer();
    // A replacement must be on disk before it is moved in.
    if (!failed_ && Replaces() && FlushFileBuffers(file_.get()) == 0) NoteFailure(GetLastError());
    CutBackAfterFailure();
    if (!file_.Close()) NoteFailure(GetLastError());
    // An interruption that came while the file was written stops the run
    // before the file is put to use (moved in, or handed to a child).
    ThrowIfInterrupted();
    return !failed_;
  }

  bool Commit() override {
    if (!Finish()) return false;
    if (!Replaces() || committed_) return true;
    if (creates_new_) return MoveInNew();
    // The old file keeps a second name until SyncFolder, for UndoCommit.
    had_old_file_ = AttributesOf(final_path_) != INVALID_FILE_ATTRIBUTES;
    if (had_old_file_) {
      backup_path_ = reserved_backup_.empty() ? FreeNameBeside(final_path_) : reserved_backup_;
      if (!backup_path_.empty() && CreateHardLinkW(backup_path_.c_str(), final_path_.c_str(), nullptr) == 0) {
        const DWORD error = GetLastError();
        backup_path_.clear();
        // A record of the commit names that second name: without it, a
        // commit cut short could not put the old file back.
        if (!reserved_backup_.empty()) {
          NoteFailure(error);
          return false;  // the destructor removes the new file
        }
      }
    }
    // Write-through: the move is on disk, folder entry included, when the
    // call returns.
    if (MoveFileExW(temporary_path_.c_str(), final_path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ==
        0) {
      NoteFailure(GetLastError());
      return false;  // the destructor removes the new file
    }
    committed_ = true;
    return true;
  }

  bool UndoCommit() override {
    if (!Replaces() || !committed_) return true;
    bool undone = false;
    if (!backup_path_.empty()) {
      undone = MoveFileExW(backup_path_.c_str(), final_path_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      if (undone) backup_path_.clear();
    } else if (!had_old_file_) {
      undone = DeleteFileW(final_path_.c_str()) != 0;
    }
    if (undone) committed_ = false;
    return undone;
  }

  // The move of Commit was written through to the folder already.
  bool SyncFolder() override {
    if (!Commit()) return false;
    if (!backup_path_.empty()) DeleteFileW(backup_path_.c_str());
    backup_path_.clear();
    return !failed_;
  }

  std::string FailureReason() const override { return failure_ == 0 ? std::string() : WindowsErrorText(failure_); }

  bool NameTaken() const override { return name_taken_; }

  // What a record of a commit of several files notes of this one, with the
  // second name of its old file chosen now; nothing for a file that is not
  // replaced, or one whose new file cannot be told by its identity.
  std::optional<ReplacementPaths> ForRecord() {
    if (!IsReplacement() || committed_ || !new_file_) return std::nullopt;
    if (reserved_backup_.empty() && AttributesOf(final_path_) != INVALID_FILE_ATTRIBUTES) {
      reserved_backup_ = FreeNameBeside(final_path_);
    }
    return ReplacementPaths{final_path_, temporary_path_, reserved_backup_, *new_file_};
  }

 private:
  bool Replaces() const { return !temporary_path_.empty(); }
  bool IsReplacement() const { return Replaces() && !creates_new_; }

  // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file that
  // another program made under the name since the caller looked.
  bool MoveInNew() {
    if (MoveFileExW(temporary_path_.c_str(), final_path_.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
      const DWORD error = GetLastError();
      name_taken_ = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
      NoteFailure(error);
      return false;  // the destructor removes the new file
    }
    committed_ = true;
    return true;
  }

  void NoteFailure(DWORD error) {
    if (failure_ == 0) failure_ = error == 0 ? ERROR_WRITE_FAULT : error;
    failed_ = true;
  }

  // An append that failed part way is cut off where this sink's bytes
  // began, so that the file ends where it ended. The handle may only append;
  // a second handle onto the same open file (never a path looked up again)
  // may set the end.
  void CutBackAfterFailure() {
    if (!failed_ || !appends_ || appended_from_ < 0) return;
    OwnedHandle cutter(ReOpenFile(file_.get(), GENERIC_WRITE, kShareAll, 0));
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = appended_from_;
    if (cutter.valid()) SetFileInformationByHandle(cutter.get(), FileEndOfFileInfo, &end, sizeof end);
    appended_from_ = -1;
  }

  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    DWORD put = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (WriteFile(file_.get(), data, wanted, &put, nullptr) == 0 || put == 0) {
      NoteFailure(GetLastError());
      return -1;
    }
    // An append leaves the file pointer after the bytes just written.
    if (appends_ && appended_from_ < 0) {
      LARGE_INTEGER at{};
      if (SetFilePointerEx(file_.get(), LARGE_INTEGER{}, &at, FILE_CURRENT) != 0) {
        appended_from_ = at.QuadPart - static_cast<LONGLONG>(put);
      }
    }
    return static_cast<std::ptrdiff_t>(put);
  }

  OwnedHandle file_;
  std::wstring final_path_;
  std::wstring temporary_path_;
  std::wstring backup_path_;      // a second name of the old file
  std::wstring reserved_backup_;  // the name a record gave it before the commit
  std::optional<FileIdentity> new_file_;
  bool appends_;
  LONGLONG appended_from_ = -1;  // where this sink's appended bytes begin
  DWORD failure_ = 0;            // the error of the first failure
  bool creates_new_;
  bool committed_ = false;
  bool had_old_file_ = false;
  bool name_taken_ = false;  // a new file's name stood taken at its commit
};

// A name beside `target` that no file has yet, and the new file under it,
// for a replacement or a new file (`creates_new`).
std::unique_ptr<ByteSink> CreateBeside(const std::wstring& target, std::string& why, bool creates_new = false) {
  std::wstring temporary;
  DWORD error = 0;
  OwnedHandle file = CreateFileBeside(target, GENERIC_WRITE, 0, temporary, error);
  if (!file.valid()) return FailWith(why, error);
  return std::make_unique<HandleSink>(std::move(file), target, std::move(temporary), false, creates_new);
}

// A device (NUL, as DOS boards wrote bulletins to it; CON; a port) or a
// pipe at the end of a news path is written where it is, never replaced.
std::unique_ptr<ByteSink> OpenStreamIfNotOnDisk(const std::wstring& target, bool& on_disk) {
  on_disk = true;
  OwnedHandle file(
      CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || GetFileType(file.get()) == FILE_TYPE_DISK) return nullptr;
  on_disk = false;
  return std::make_unique<HandleSink>(std::move(file), target, std::wstring());
}

}  // namespace

std::optional<FileIdentity> IdentityOfOpenFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) == 0) return std::nullopt;
  return IdentityIn(info);
}

std::optional<FileIdentity> IdentityOfFileAt(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  OwnedHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || GetFileInformationByHandle(file.get(), &info) == 0 ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return std::nullopt;
  }
  return IdentityIn(info);
}

std::optional<ReplacementPaths> PathsForCommitRecord(ByteSink& sink) {
  auto* file = dynamic_cast<HandleSink*>(&sink);
  return file == nullptr ? std::nullopt : file->ForRecord();
}

OwnedHandle CreateFileBeside(const std::wstring& path, DWORD access, DWORD share, std::wstring& name, DWORD& error) {
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    name = FreeNameBeside(path);
    if (name.empty()) break;
    OwnedHandle file(CreateFileW(name.c_str(), access, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return file;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return OwnedHandle();
  }
  error = ERROR_FILE_EXISTS;
  return OwnedHandle();
}

std::wstring FinalTarget(const std::wstring& path) {
  OwnedHandle file(
      CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return path;
  const DWORD length = GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
  if (length == 0) return path;
  std::wstring final_path(length, L'\0');
  const DWORD written = GetFinalPathNameByHandleW(file.get(), final_path.data(), length, FILE_NAME_NORMALIZED);
  if (written == 0 || written >= length) return path;
  final_path.resize(written);
  return final_path;
}

bool IsTemporaryNameOf(const std::wstring& name, const std::wstring& base) {
  if (name.size() != base.size() + kTemporarySuffix || _wcsnicmp(name.c_str(), base.c_str(), base.size()) != 0 ||
      name[base.size()] != L'.') {
    return false;
  }
  for (std::size_t at = base.size() + 1; at < name.size(); ++at) {
    if (!iswxdigit(name[at])) return false;
  }
  return true;
}

namespace {

std::unique_ptr<ByteSink> OpenReplacement(const std::wstring& path, std::string& why) {
  if (path.empty()) return FailWith(why, ERROR_PATH_NOT_FOUND);
  if (std::string words = LinkRefusedOn(path, true); !words.empty()) return FailWith(why, 0, words.c_str());
  const std::wstring target = FinalTarget(path);
  if (Has(AttributesOf(target), FILE_ATTRIBUTE_DIRECTORY)) return FailWith(why, ERROR_DIRECTORY, "it is a folder");
  bool on_disk = true;
  if (auto stream = OpenStreamIfNotOnDisk(target, on_disk); !on_disk) return stream;
  return CreateBeside(target, why);
}

// A new file is made beside the name as the path gives it: what stands at
// the name (a file, a link) is never followed, and the move leaves it.
std::unique_ptr<ByteSink> OpenNewFile(const std::wstring& path, std::string& why) {
  if (path.empty()) return FailWith(why, ERROR_PATH_NOT_FOUND);
  if (std::string words = LinkRefusedOn(path, false); !words.empty()) return FailWith(why, 0, words.c_str());
  return CreateBeside(path, why, true);
}

ULONGLONG TimeValue(LARGE_INTEGER time) { return static_cast<ULONGLONG>(time.QuadPart); }

// Untouched for a day: neither written nor given another name.
bool IsStale(const std::wstring& path, ULONGLONG now) {
  OwnedHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  FILE_BASIC_INFO info{};
  if (!file.valid() || GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info) == 0) return false;
  if ((info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) return false;
  const ULONGLONG touched = std::max(TimeValue(info.LastWriteTime), TimeValue(info.ChangeTime));
  return touched + kStaleAfter < now;
}

}  // namespace

std::unique_ptr<ByteSource> OpenSystemFileForReading(const char* path, Links links, std::string& why) {
  ThrowIfInterrupted();
  OwnedHandle file = OpenHandle(WideText(path), GENERIC_READ, OPEN_EXISTING, links, why);
  if (!file.valid()) return nullptr;
  if (ReadsMayWait(file.get())) return std::make_unique<WaitingSource>(std::move(file));
  return std::make_unique<HandleSource>(std::move(file));
}

std::unique_ptr<ByteSink> OpenSystemFileForWriting(const char* path, WriteMode mode, Links links, std::string& why) {
  ThrowIfInterrupted();
  const std::wstring wide = WideText(path);
  if (mode == WriteMode::kReplaceWhole) return OpenReplacement(wide, why);
  if (mode == WriteMode::kCreateNew) return OpenNewFile(wide, why);
  // Append-only access: every write lands at the end, whoever else writes.
  const bool append = mode == WriteMode::kAppend;
  OwnedHandle file = OpenHandle(wide, append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE,
                                append ? OPEN_ALWAYS : CREATE_ALWAYS, links, why);
  if (!file.valid()) return nullptr;
  return std::make_unique<HandleSink>(std::move(file), wide, std::wstring(), append);
}

void RemoveStaleSystemReplacements(const char* path) {
  const std::wstring wide = WideText(path);
  // Nothing is cleaned up through another user's link.
  if (wide.empty() || !LinkRefusedOn(wide, true).empty()) return;
  const std::wstring target = FinalTarget(wide);
  // A commit cut short keeps the only copy of an old file under a
  // temporary name until its record is finished.
  if (AttributesOf(target + kCommitRecordSuffix) != INVALID_FILE_ATTRIBUTES) return;
  const std::size_t separator = target.find_last_of(L"\\/:");
  const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
  const std::wstring base = target.substr(folder.size());
  FILETIME now_time{};
  GetSystemTimeAsFileTime(&now_time);
  const ULONGLONG now = (static_cast<ULONGLONG>(now_time.dwHighDateTime) << 32) | now_time.dwLowDateTime;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((target + L".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (IsTemporaryNameOf(name, base) && IsStale(folder + name, now)) DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
}

bool DeleteSystemFile(const char* path) {
  const std::wstring wide = WideText(path);
  if (!LinkRefusedOn(wide, false).empty()) return false;
  if (DeleteFileW(wide.c_str()) != 0) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The file, or a folder on its way, is not found.
bool IsSystemPathMissing(const char* path) {
  if (GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

namespace {

// Where a folder lies: its volume and its number on that volume, which
// tell it apart however its path is written. Nothing for what is no folder.
std::optional<FileIdentity> FolderIdentity(const char* path) {
  const std::wstring wide = WideText(path);
  if (wide.empty()) return std::nullopt;
  OwnedHandle folder(
      CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!folder.valid() || GetFileInformationByHandle(folder.get(), &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  return IdentityIn(info);
}

}  // namespace

bool IsSameSystemFolder(const char* first, const char* second) {
  const auto first_identity = FolderIdentity(first);
  return first_identity.has_value() && first_identity == FolderIdentity(second);
}

}  // namespace xferview
