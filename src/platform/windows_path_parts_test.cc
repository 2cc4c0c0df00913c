/*
 * Checks the part ends of WindowsPathPartEnds by cutting the path at each of them and comparing
 * the pieces with a table of expected texts. The table covers drive, share, prefixed, device,
 * relative and empty paths.
 */
#include "platform/windows_path_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xferview {
namespace {

// The parts as the path's own text up to each end.
std::vector<std::wstring> PartsOf(const std::wstring& path) {
  std::vector<std::wstring> parts;
  // Each piece begins at the path's first character, so it still contains the root and can be
  // compared as a whole path.
  for (const std::size_t end : WindowsPathPartEnds(path)) parts.push_back(path.substr(0, end));
  return parts;
}

TEST(WindowsPathPartEnds, WalksEveryPartAfterTheRoot) {
  const struct {
    const wchar_t* path;
    std::vector<std::wstring> parts;
  } cases[] = {
      {L"C:\\BBS\\www\\P.HTM", {L"C:\\BBS", L"C:\\BBS\\www", L"C:\\BBS\\www\\P.HTM"}},
      {L"c:/BBS/NEWS.ASC", {L"c:/BBS", L"c:/BBS/NEWS.ASC"}},
      {L"C:NEWS.ASC", {L"C:NEWS.ASC"}},  // relative to the drive's current folder
      {L"C:\\", {}},
      {L"www\\P.HTM", {L"www", L"www\\P.HTM"}},
      {L"\\BBS\\NEWS.ASC", {L"\\BBS", L"\\BBS\\NEWS.ASC"}},
      {L"C:\\BBS\\\\www\\", {L"C:\\BBS", L"C:\\BBS\\\\www"}},  // empty parts are none
      {L"\\\\hub\\boards\\BBS\\NEWS.ASC", {L"\\\\hub\\boards\\BBS", L"\\\\hub\\boards\\BBS\\NEWS.ASC"}},
      {L"\\\\hub\\boards", {}},
      {L"\\\\?\\C:\\BBS\\NEWS.ASC", {L"\\\\?\\C:\\BBS", L"\\\\?\\C:\\BBS\\NEWS.ASC"}},
      {L"\\\\?\\UNC\\hub\\boards\\www\\P.HTM",
       {L"\\\\?\\UNC\\hub\\boards\\www", L"\\\\?\\UNC\\hub\\boards\\www\\P.HTM"}},
      {L"\\\\.\\pipe\\news", {}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    // Narrows the path one character at a time for the failure message, which loses nothing as
    // long as the table's paths are ASCII.
    SCOPED_TRACE(std::string(c.path, c.path + std::wstring(c.path).size()));
    EXPECT_EQ(PartsOf(c.path), c.parts);
  }
}

}  // namespace
}  // namespace xferview
