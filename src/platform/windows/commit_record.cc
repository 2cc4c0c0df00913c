// The record of a commit of several files on Windows: a small file beside
// the first of them that names, for each file in turn, the identity of its
// new file (volume serial number and file index, where POSIX has the
// inode), the temporary name it was written under, and the second name
// that its old file takes at the commit (a hard link, which POSIX does
// without: its rename swaps the old file to the temporary name). Which name
// holds the new file tells, after a kill, whether it was moved in. The
// record is written under a name of its own, flushed, locked (LockFileEx)
// and only then moved into place (MOVEFILE_WRITE_THROUGH, never over
// another record), so that a record that can be seen is whole and its lock
// tells a run that is committing from one that was killed: the lock ends
// with the handle, however the process ends.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_parts.h"
#include "platform/windows/api.h"
#include "platform/windows/files.h"
#include "platform/windows/interrupts.h"
#include "platform/windows/link_owners.h"

namespace xferview {

namespace {

// How often a run that waits for another's commit looks again; an
// interruption ends the wait at once.
constexpr int kRetryMilliseconds = 100;
// A record names a few files; anything larger is no record of ours.
constexpr std::size_t kLargestRecord = 64 * 1024;

// Where a file of the commit lies: its folder (with its separator) and its
// name there.
struct FileAt {
  std::wstring folder;
  std::wstring name;
  bool reachable;  // false: its path may not be walked
};

// What the record says of one file; the names lie in its folder.
struct Entry {
  FileIdentity new_file;
  std::wstring temporary_name;
  std::wstring backup_name;  // empty: the file had no old file
};

FileAt PlaceOf(const std::wstring& target, bool reachable) {
  const std::size_t separator = target.find_last_of(L"\\/:");
  const std::size_t name_at = separator == std::wstring::npos ? 0 : separator + 1;
  return FileAt{target.substr(0, name_at), target.substr(name_at), reachable};
}

std::wstring NameIn(const std::wstring& path) { return PlaceOf(path, true).name; }

// Names in the record are UTF-8, whatever the code page of the run.
std::string Utf8Of(const std::wstring& wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int length = static_cast<int>(wide.size());
  const int narrow_length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (narrow_length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(narrow_length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, narrow.data(), narrow_length, nullptr, nullptr);
  return narrow;
}

std::wstring WideOfUtf8(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int length = static_cast<int>(bytes.size());
  const int wide_length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wide_length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), wide_length);
  return wide;
}

// For each file "<volume>:<index>" NUL "<temporary name>" NUL "<old
// file's second name>" NUL, the numbers in decimal.
std::string RecordBytes(const std::vector<ReplacementPaths>& files) {
  std::string bytes;
  for (const ReplacementPaths& file : files) {
    bytes += std::to_string(file.new_file.volume) + ':' + std::to_string(file.new_file.index);
    bytes += '\0';
    bytes += Utf8Of(NameIn(file.temporary_path));
    bytes += '\0';
    if (!file.backup_path.empty()) bytes += Utf8Of(NameIn(file.backup_path));
    bytes += '\0';
  }
  return bytes;
}

// The decimal number of bytes[from, to); false for no digits, another
// character, or a number beyond `largest`.
bool ReadNumber(const std::string& bytes, std::size_t from, std::size_t to, std::uint64_t largest,
                std::uint64_t& number) {
  if (from >= to) return false;
  number = 0;
  for (std::size_t at = from; at < to; ++at) {
    const char c = bytes[at];
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (number > (largest - digit) / 10) return false;
    number = number * 10 + digit;
  }
  return true;
}

// The entries of a record; false for bytes that are no record.
bool ParseRecord(const std::string& bytes, std::vector<Entry>& entries) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t identity_end = bytes.find('\0', at);
    if (identity_end == std::string::npos) return false;
    const std::size_t colon = bytes.find(':', at);
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    if (colon >= identity_end || !ReadNumber(bytes, at, colon, MAXDWORD, volume) ||
        !ReadNumber(bytes, colon + 1, identity_end, UINT64_MAX, index)) {
      return false;
    }
    const std::size_t temporary_end = bytes.find('\0', identity_end + 1);
    if (temporary_end == std::string::npos) return false;
    const std::size_t backup_end = bytes.find('\0', temporary_end + 1);
    if (backup_end == std::string::npos) return false;
    entries.push_back(Entry{FileIdentity{static_cast<DWORD>(volume), index},
                            WideOfUtf8(bytes.substr(identity_end + 1, temporary_end - identity_end - 1)),
                            WideOfUtf8(bytes.substr(temporary_end + 1, backup_end - temporary_end - 1))});
    at = backup_end + 1;
  }
  return true;
}

// The file of that name holds the file of that identity, as it stands.
bool Holds(const std::wstring& path, const FileIdentity& file) { return IdentityOfFileAt(path) == file; }

// 0 for a call that was done; otherwise its error (a write that put less
// than it was given has none of its own).
DWORD ErrorOf(bool done) {
  if (done) return 0;
  const DWORD error = GetLastError();
  return error == 0 ? ERROR_WRITE_FAULT : error;
}

// Moved over whatever stands at `to`, on disk when the call returns.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Remove(const std::wstring& path) {
  return DeleteFileW(path.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

// Completes the commit of `files` as `entries` recorded it, when one of
// them was moved in and the new files of the others wait under their
// temporary names: those are moved in too, and the second names of the old
// files go. Otherwise (nothing moved in, a new file gone, the paths
// changed) it is undone: the old files are moved back from their second
// names and the new files go. Gives 0 or the error of a call that failed.
DWORD Recover(const std::vector<FileAt>& files, const std::vector<Entry>& entries) {
  const std::size_t count = std::min(files.size(), entries.size());
  std::vector<bool> moved_in(count, false);
  std::vector<bool> waiting(count, false);
  std::vector<bool> has_backup(count, false);
  bool any_moved_in = false;
  bool all_there = count == entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const FileAt& file = files[i];
    const Entry& entry = entries[i];
    // An entry of another name is not this file's: the paths changed.
    if (file.reachable && IsTemporaryNameOf(entry.temporary_name, file.name)) {
      moved_in[i] = Holds(file.folder + file.name, entry.new_file);
      waiting[i] = Holds(file.folder + entry.temporary_name, entry.new_file);
      // The old file under its second name: any file there but the new one.
      if (IsTemporaryNameOf(entry.backup_name, file.name)) {
        const auto backup = IdentityOfFileAt(file.folder + entry.backup_name);
        has_backup[i] = backup.has_value() && *backup != entry.new_file;
      }
    }
    any_moved_in = any_moved_in || moved_in[i];
    all_there = all_there && (moved_in[i] || waiting[i]);
  }
  const bool completes = any_moved_in && all_there;
  for (std::size_t i = 0; i < count; ++i) {
    const std::wstring path = files[i].folder + files[i].name;
    const std::wstring temporary = files[i].folder + entries[i].temporary_name;
    const std::wstring backup = files[i].folder + entries[i].backup_name;
    bool done = true;
    if (waiting[i]) {
      // Flushed before the first move of the commit: whole on disk. A
      // second name made just before the kill is one of the old file
      // that still stands at its name, or is then replaced.
      done = completes ? MoveOver(temporary, path) : Remove(temporary);
      if (done && has_backup[i]) done = Remove(backup);
    } else if (moved_in[i] && has_backup[i]) {
      done = completes ? Remove(backup) : MoveOver(backup, path);
    }
    if (const DWORD error = ErrorOf(done); error != 0) return error;
  }
  return 0;
}

// The whole of a record, or false when it cannot be read.
bool ReadRecord(HANDLE file, std::string& bytes) {
  char piece[4096];
  for (;;) {
    DWORD got = 0;
    if (ReadFile(file, piece, sizeof piece, &got, nullptr) == 0) return false;
    if (got == 0) return true;
    bytes.append(piece, got);
    if (bytes.size() > kLargestRecord) return false;
  }
}

// The lock of a record, held by its handle; a waiter reads the record only
// once it has the lock.
bool TryLock(HANDLE file) {
  OVERLAPPED whole_record{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole_record) != 0;
}

// The name still names the record of that identity: not removed or put in
// its place by another run since it was opened. (The identity is the one
// the record had when opened: wine tells that of an open file by the name
// it was opened under, which a move leaves behind.)
bool StillThere(const std::wstring& path, const std::optional<FileIdentity>& record) {
  return record.has_value() && IdentityOfFileAt(path) == record;
}

// Finishes the record at `record_path` that a killed run left, for
// `files`. With `wait`, a run that commits now is waited for (and then
// there is nothing left to do); without, it is left to its commit. Gives 0
// or the error of a failure.
DWORD FinishLeftRecord(const std::wstring& record_path, const std::vector<FileAt>& files, bool wait) {
  for (;;) {
    // Others may delete it while it is open here: its own run, at the end.
    OwnedHandle record(CreateFileW(record_path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!record.valid()) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(record.get(), &info) == 0) return ErrorOf(false);
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      return ERROR_INVALID_DATA;
    }
    const std::optional<FileIdentity> opened = IdentityOfOpenFile(record.get());
    while (!TryLock(record.get())) {
      if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) return ErrorOf(false);
      if (!wait) return 0;
      WaitForWake(nullptr, kRetryMilliseconds);
      ThrowIfInterrupted();
    }
    if (!StillThere(record_path, opened)) {
      if (!wait) return 0;
      continue;  // that run finished it; a new record may stand there now
    }
    std::string bytes;
    if (!ReadRecord(record.get(), bytes)) return bytes.size() > kLargestRecord ? ERROR_FILE_TOO_LARGE : ErrorOf(false);
    std::vector<Entry> entries;
    if (ParseRecord(bytes, entries)) {
      if (const DWORD error = Recover(files, entries); error != 0) return error;
    }
    return ErrorOf(Remove(record_path));
  }
}

class WindowsCommitRecord final : public CommitRecord {
 public:
  WindowsCommitRecord() = default;
  // `record` holds the record's lock; `identity` is the record's.
  WindowsCommitRecord(std::wstring path, OwnedHandle record, std::optional<FileIdentity> identity)
      : path_(std::move(path)), record_(std::move(record)), identity_(identity) {}
  ~WindowsCommitRecord() override {
    if (record_.valid() && StillThere(path_, identity_)) DeleteFileW(path_.c_str());
    // The lock goes with the handle.
  }
  WindowsCommitRecord(const WindowsCommitRecord&) = delete;
  WindowsCommitRecord& operator=(const WindowsCommitRecord&) = delete;

 private:
  std::wstring path_;
  OwnedHandle record_;
  std::optional<FileIdentity> identity_;
};

std::nullptr_t FailWith(std::string& why, DWORD error) {
  why = WindowsErrorText(error);
  return nullptr;
}

// The folder and name of the file that `path` names, as a replacement of
// it has them.
FileAt PlaceOfPath(const char* path) {
  const std::wstring wide = WideText(path);
  const bool reachable = !wide.empty() && LinkRefusedOn(wide, true).empty();
  return PlaceOf(reachable ? FinalTarget(wide) : wide, reachable);
}

}  // namespace

std::unique_ptr<CommitRecord> RecordSystemCommit(const std::vector<ByteSink*>& sinks, std::string& why) {
  ThrowIfInterrupted();
  std::vector<ReplacementPaths> replacements;
  std::vector<FileAt> files;
  for (ByteSink* sink : sinks) {
    if (auto replacement = PathsForCommitRecord(*sink)) {
      files.push_back(PlaceOf(replacement->final_path, true));
      replacements.push_back(std::move(*replacement));
    }
  }
  // Streams (a device, a pipe) have nothing to record.
  if (replacements.empty()) return std::make_unique<WindowsCommitRecord>();
  const std::wstring record_path = replacements.front().final_path + kCommitRecordSuffix;
  const std::string bytes = RecordBytes(replacements);
  for (;;) {
    if (const DWORD error = FinishLeftRecord(record_path, files, true); error != 0) return FailWith(why, error);
    std::wstring written_as;
    DWORD error = 0;
    // Others' runs of the board open it to finish it, and lock it.
    OwnedHandle record = CreateFileBeside(record_path, GENERIC_READ | GENERIC_WRITE, kShareAll, written_as, error);
    if (!record.valid()) return FailWith(why, error);
    const std::optional<FileIdentity> identity = IdentityOfOpenFile(record.get());
    DWORD put = 0;
    const bool made = WriteFile(record.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) != 0 &&
                      put == bytes.size() && FlushFileBuffers(record.get()) != 0 && TryLock(record.get()) &&
                      identity.has_value();
    error = ErrorOf(made);
    // Without MOVEFILE_REPLACE_EXISTING: a record there is another run's.
    const bool moved = made && MoveFileExW(written_as.c_str(), record_path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    const DWORD move_error = ErrorOf(moved);
    if (!made) {
      DeleteFileW(written_as.c_str());
      return FailWith(why, error);
    }
    if (!moved) {
      DeleteFileW(written_as.c_str());
      // Another run's, made since the look.
      if (move_error == ERROR_ALREADY_EXISTS || move_error == ERROR_FILE_EXISTS) continue;
      return FailWith(why, move_error);
    }
    return std::make_unique<WindowsCommitRecord>(record_path, std::move(record), identity);
  }
}

bool FinishInterruptedSystemCommit(const std::vector<const char*>& paths, std::string& why) {
  ThrowIfInterrupted();
  if (paths.empty()) return true;
  std::vector<FileAt> files;
  for (const char* path : paths) files.push_back(PlaceOfPath(path));
  // A first file that cannot be reached is the writing's to tell.
  if (!files.front().reachable) return true;
  const FileAt& first = files.front();
  const DWORD error = FinishLeftRecord(first.folder + first.name + kCommitRecordSuffix, files, false);
  if (error == 0) return true;
  why = WindowsErrorText(error);
  return false;
}

}  // namespace xferview
