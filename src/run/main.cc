#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/host_platform.h"
#include "run/run_context.h"
#include "run/run_order.h"

// The build names the folder that it installs xferview into.
#ifndef XFERVIEW_INSTALLED_FOLDER
#error "XFERVIEW_INSTALLED_FOLDER must name the install bin folder"
#endif

// More than the platform and the run's records take before the run can
// report a failure of its own.
constexpr std::size_t kRoomToStart = 256 * 1024;

int main(int argc, char** argv) {
  // A heap that cannot grow at all leaves no room even for the exception
  // that would tell it: that is told here, plainly, before anything else.
  void* room = std::malloc(kRoomToStart);
  if (room == nullptr) {
    std::fputs("xferview: out of memory\n", stderr);
    return xferview::kExitFailure;
  }
  std::free(room);
  const std::unique_ptr<xferview::HostPlatform> platform = xferview::MakeHostPlatform();
  int status = xferview::RunXferview(*platform, argc, argv, XFERVIEW_INSTALLED_FOLDER);
  // Console lines that never reached their log (a full disk behind
  // ">> xferview.log") make a run that seemed to succeed a failure.
  if (!platform->FlushConsole() && status == xferview::kExitSuccess) status = xferview::kExitFailure;
  return status;
}
