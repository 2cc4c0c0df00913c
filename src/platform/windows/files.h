// Files of the Windows platform, the parts of system_parts.h that open,
// replace, delete and compare them: the same promises as on POSIX. A
// replacement is written beside the old file, flushed to disk and moved over
// it with MOVEFILE_WRITE_THROUGH, the old file kept under a second name
// (a hard link) until the folder is synced, so that the move can be taken
// back; a device (NUL, CON, a port) or a pipe is written as a stream. A new
// file (kCreateNew) is moved to its name without MOVEFILE_REPLACE_EXISTING,
// so that a file of that name (ERROR_ALREADY_EXISTS) stays. The
// error log is opened for appending only; a write that failed part way is
// cut back through a second handle onto the same open file. Links::kRefuse
// refuses a reparse point (a symbolic link or a junction) as the last part
// of the path; every other link on a path is followed only under the link
// rule (link_owners.h). What a record of a commit of several files
// (commit_record.cc) needs of the replacements is declared here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/byte_streams.h"
#include "platform/windows/api.h"

namespace xferview {

// A record of a commit lies beside the first file of the commit, named
// after it with this behind its name.
inline constexpr wchar_t kCommitRecordSuffix[] = L".xferview-commit";

// Others may read, write and delete (or rename over) a file while the run
// has it open: the mail program goes on writing its log, and the board
// shows the old bulletin while the new one is moved in.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Which file a name holds, as the inode tells it on POSIX: the serial
// number of its volume and its index on that volume.
struct FileIdentity {
  DWORD volume;
  std::uint64_t index;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of an open file or folder; nothing when it cannot be had.
std::optional<FileIdentity> IdentityOfOpenFile(HANDLE file);
// The identity of the plain file at `path` as it stands (a link is not
// followed); nothing for a folder, a link, or no file at all.
std::optional<FileIdentity> IdentityOfFileAt(const std::wstring& path);

// A replacement as a record of a commit notes it: where the file goes, the
// temporary path of its new file, the second name that the old file takes
// at the commit (empty when there was no old file to keep), and the new
// file's identity, which tells which name holds it after a move.
struct ReplacementPaths {
  std::wstring final_path;
  std::wstring temporary_path;
  std::wstring backup_path;
  FileIdentity new_file;
};

// The paths of a replacement (kReplaceWhole) made by this platform, its
// old file's second name chosen now so that a record can name it before
// the commit; nothing for any other sink.
std::optional<ReplacementPaths> PathsForCommitRecord(ByteSink& sink);

// The file that a path names at the end of its symbolic links, where a
// replacement of it is moved in; the path itself when it names no file yet.
std::wstring FinalTarget(const std::wstring& path);

// true when `name` is a temporary name that a replacement of `base` gives
// its files: `base`, "." and six hex digits, in any case.
bool IsTemporaryNameOf(const std::wstring& name, const std::wstring& base);

// A new file under a free temporary name beside `path` (returned in
// `name`), opened with `access` and `share`; an invalid handle, the error
// in `error`, when none could be made.
OwnedHandle CreateFileBeside(const std::wstring& path, DWORD access, DWORD share, std::wstring& name, DWORD& error);

// The system's words for `error` (a GetLastError value), as Platform says
// them: without the full stop and the line end.
std::string WindowsErrorText(DWORD error);

}  // namespace xferview
