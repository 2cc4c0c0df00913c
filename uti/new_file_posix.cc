/*
 * Mode "x" makes fopen fail instead of truncating an existing file.
 */
#include "new_file.h"

namespace uti {

std::FILE* CreateNewFile(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wbx"); }

}  // namespace uti
