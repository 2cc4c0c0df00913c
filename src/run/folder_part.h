// The folder part of a path as DOS writes it, "\" and "/" both separators.
#pragma once

#include <string_view>

namespace xferview {

// The path up to and with its last separator; empty for a plain name.
inline std::string_view FolderPartOf(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

}  // namespace xferview
