// Writes a large log of one type for the bench (see large_logs.h):
//
//   make_large_log TYPE MIB FILE    (TYPE: T, PC, R, P, G, I, IE, S, H or C)
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "large_logs.h"

int main(int argc, char** argv) {
  const long mebibytes = argc == 4 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (argc != 4 || !xferview_perf::IsLargeLogType(argv[1]) || mebibytes <= 0) {
    std::fprintf(stderr, "usage: make_large_log T|PC|R|P|G|I|IE|S|H|C MIB FILE\n");
    return 2;
  }
  if (!xferview_perf::WriteLargeLog(argv[1], static_cast<std::uint64_t>(mebibytes) << 20, argv[3])) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
