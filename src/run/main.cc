#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/host_platform.h"
#include "run/run_context.h"
#include "run/run_order.h"

// The build names the folder that it installs xferview into.
#ifndef XFERVIEW_INSTALLED_FOLDER
#error "XFERVIEW_INSTALLED_FOLDER must name the install bin folder"
#endif

// More than the platform and the run's records take before the run can
// report a failure of its own: in one block, as the large buffers are
// mapped, and in small pieces, as the heap gives the records and the
// exception that tells a failure. The heap may fail to grow where a mapping
// of that size still fits, and a failure that cannot even be thrown aborts
// the run.
constexpr std::size_t kRoomToStart = 256 * 1024;
constexpr std::size_t kSmallPiece = 4096;

// Whether the heap has kRoomToStart both ways; all of it is given back.
bool HasRoomToStart() {
  void* block = std::malloc(kRoomToStart);
  if (block == nullptr) return false;
  std::free(block);
  void* pieces[kRoomToStart / kSmallPiece];
  std::size_t had = 0;
  while (had < std::size(pieces) && (pieces[had] = std::malloc(kSmallPiece)) != nullptr) ++had;
  for (std::size_t piece = 0; piece < had; ++piece) std::free(pieces[piece]);
  return had == std::size(pieces);
}

int main(int argc, char** argv) {
  // A heap that cannot grow at all leaves no room even for the exception
  // that would tell it: that is told here, plainly, before anything else.
  if (!HasRoomToStart()) {
    std::fputs("xferview: out of memory\n", stderr);
    return xferview::kExitFailure;
  }
  const std::unique_ptr<xferview::HostPlatform> platform = xferview::MakeHostPlatform();
  int status = xferview::RunXferview(*platform, argc, argv, XFERVIEW_INSTALLED_FOLDER);
  // Console lines that never reached their log (a full disk behind
  // ">> xferview.log") make a run that seemed to succeed a failure.
  if (!platform->FlushConsole() && status == xferview::kExitSuccess) status = xferview::kExitFailure;
  return status;
}
