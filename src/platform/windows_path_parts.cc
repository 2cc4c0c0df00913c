/*
 * Finds where the root of a Windows path ends and then, part by part, where each later part ends,
 * so that path.substr(0, end) is the path down to that part. WindowsPathPartEnds settles the root
 * first, behind a "\\?\" prefix or from the start, and scans the rest for separators. Only the
 * text is examined.
 */
#include "platform/windows_path_parts.h"

namespace xferview {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The index after the next separator from `at`, or the path's end.
std::size_t AfterNextSeparator(std::wstring_view path, std::size_t at) {
  while (at < path.size() && !IsSeparator(path[at])) ++at;
  return at < path.size() ? at + 1 : at;
}

// Where the root of `path` ends, starting at `at`; npos for the device
// namespace.
std::size_t RootEnd(std::wstring_view path, std::size_t at) {
  const std::wstring_view rest = path.substr(at);
  if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == L':') {
    // "C:\BBS" has its root end at 3, but "C:NEWS.ASC" at 2, where its first part begins.
    return at + (rest.size() >= 3 && IsSeparator(rest[2]) ? 3 : 2);
  }
  if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
    // "\\server\share\"
    return AfterNextSeparator(path, AfterNextSeparator(path, at + 2));
  }
  return at + (!rest.empty() && IsSeparator(rest[0]) ? 1 : 0);
}

}  // namespace

std::vector<std::size_t> WindowsPathPartEnds(std::wstring_view path) {
  std::size_t root_end = 0;
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && IsSeparator(path[3])) {
    if (path[2] == L'.') return {};
    if (path[2] == L'?') {
      // "\\?\C:\..." or "\\?\UNC\server\share\..."
      const std::wstring_view after = path.substr(4);
      const bool share =
          after.size() >= 4 && (after.substr(0, 3) == L"UNC" || after.substr(0, 3) == L"unc") && IsSeparator(after[3]);
      // In "\\?\UNC\hub\boards\www" the server begins at 8; the inner call gives 12, the outer 19,
      // where "www" begins.
      root_end = share ? AfterNextSeparator(path, AfterNextSeparator(path, 8)) : RootEnd(path, 4);
    }
  }
  // Still 0 only when no "\\?\" prefix was found, since the branch above gives at least 4.
  if (root_end == 0) root_end = RootEnd(path, 0);
  std::vector<std::size_t> ends;
  std::size_t start = root_end;
  while (start < path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    // Two separators in a row, or one at the end, leave end equal to start, so nothing is added.
    if (end > start) ends.push_back(end);
    start = end + 1;
  }
  return ends;
}

}  // namespace xferview
