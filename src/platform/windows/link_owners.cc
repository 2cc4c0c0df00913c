#include "platform/windows/link_owners.h"

#include <aclapi.h>

#include <climits>
#include <vector>

#include "platform/windows/api.h"
#include "platform/windows_path_parts.h"

namespace xferview {

namespace {

// The path as the program has it (the ANSI code page), for its words.
std::string NarrowText(const std::wstring& wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int length = static_cast<int>(wide.size());
  const int narrow_length = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (narrow_length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(narrow_length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, narrow.data(), narrow_length, nullptr, nullptr);
  return narrow;
}

// The user the run runs as, once looked up; empty when it cannot be.
const std::vector<unsigned char>& RunUser() {
  static const std::vector<unsigned char> user = [] {
    std::vector<unsigned char> bytes;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) return bytes;
    const OwnedHandle owned_token(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    bytes.resize(size);
    if (size == 0 || GetTokenInformation(token, TokenUser, bytes.data(), size, &size) == 0) bytes.clear();
    return bytes;
  }();
  return user;
}

bool IsTrustedOwner(PSID owner) {
  if (owner == nullptr || IsValidSid(owner) == 0) return false;
  if (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) != 0 || IsWellKnownSid(owner, WinLocalSystemSid) != 0) {
    return true;
  }
  const std::vector<unsigned char>& user = RunUser();
  if (user.empty()) return false;
  return EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid) != 0;
}

enum class Part { kNoLink, kTrustedLink, kOthersLink };

// What stands at `prefix`: a link (a reparse point that stands for another
// name: a symbolic link, a junction; wine gives its links no tag) and whose,
// or anything else. A link whose owner cannot be read is taken for
// another's.
Part LookAt(const std::wstring& prefix) {
  const DWORD attributes = GetFileAttributesW(prefix.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return Part::kNoLink;
  OwnedHandle link(CreateFileW(prefix.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!link.valid()) return Part::kOthersLink;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &tag, sizeof tag) != 0 && tag.ReparseTag != 0 &&
      !IsReparseTagNameSurrogate(tag.ReparseTag)) {
    return Part::kNoLink;  // a file of the system's own (a placeholder, a deduplicated file)
  }
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR security = nullptr;
  if (GetSecurityInfo(link.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &security) != ERROR_SUCCESS) {
    return Part::kOthersLink;
  }
  const bool trusted = IsTrustedOwner(owner);
  LocalFree(security);
  return trusted ? Part::kTrustedLink : Part::kOthersLink;
}

}  // namespace

std::string LinkRefusedOn(const std::wstring& path, bool last_part_too) {
  const std::vector<std::size_t> ends = WindowsPathPartEnds(path);
  for (std::size_t at = 0; at < ends.size(); ++at) {
    if (at + 1 == ends.size() && !last_part_too) break;
    const std::wstring prefix = path.substr(0, ends[at]);
    if (LookAt(prefix) == Part::kOthersLink) {
      return "the symbolic link " + NarrowText(prefix) + " belongs to another user";
    }
  }
  return {};
}

}  // namespace xferview
