/*
 * Converts text from the system's ANSI code page to UTF-16, giving an empty string for empty,
 * oversized or unconvertible input.
 */
#include <climits>

#include "platform/windows/api.h"

namespace xferview {

std::wstring WideText(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int length = static_cast<int>(bytes.size());
  // Without a buffer, this call only measures.
  const int wide_length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (wide_length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), wide_length);
  return wide;
}

}  // namespace xferview
