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
// rule (link_owners.h).
#pragma once

#include <string>

#include "platform/windows/api.h"

namespace xferview {

// The system's words for `error` (a GetLastError value), as Platform says
// them: without the full stop and the line end.
std::string WindowsErrorText(DWORD error);

}  // namespace xferview
