// A file created only when no file of that name exists yet, the one call of
// the stand-ins that differs between systems.
#pragma once

#include <cstdio>
#include <filesystem>

namespace uti {

// The new file, open for writing bytes; nullptr when it exists already or
// cannot be created.
std::FILE* CreateNewFile(const std::filesystem::path& path);

}  // namespace uti
