// The link rule of the Windows platform: a symbolic link or a junction on
// a path, a folder's as much as the file's, is followed only when it
// belongs to the run's user, to the Administrators group or to SYSTEM (the
// owners that POSIX's "the run's user or root" stands for here). Windows
// resolves a path in one call, so each part is looked at before the call,
// and a link put in place between the look and the call is not seen; a
// link that a link points to is followed as the owner of the first chose.
#pragma once

#include <string>

namespace xferview {

// "" when the path may be walked; otherwise the words for the refusal:
// "the symbolic link www belongs to another user". The last part is looked
// at only when `last_part_too` (a file opened through its link; not one
// that is never a link, or one to be removed).
std::string LinkRefusedOn(const std::wstring& path, bool last_part_too);

}  // namespace xferview
