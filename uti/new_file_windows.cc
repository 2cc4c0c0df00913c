#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "new_file.h"

namespace uti {

// The C library of Windows knows no "x" in fopen's mode; _O_EXCL does the
// same. The path stays wide, so that any name reaches the file system.
std::FILE* CreateNewFile(const std::filesystem::path& path) {
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

}  // namespace uti
