// The parts of a Windows path that the link rule walks, as a plain
// function, so that every build tests it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace xferview {

// Where each part of `path` after its root ends: the folders on the way
// and the last part, each of which may be a symbolic link or a junction.
// The root is none of them: a drive ("C:\", "C:"), a share
// ("\\server\share\"), the current drive's "\" or, with "\\?\" in front,
// either. "\" and "/" both separate, and an empty part is no part. A path
// of the device namespace ("\\.\pipe\x") has no parts: it names no file
// on a disk.
std::vector<std::size_t> WindowsPathPartEnds(std::wstring_view path);

}  // namespace xferview
