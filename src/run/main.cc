#include "platform/host_platform.h"
#include "run/run_context.h"
#include "run/run_order.h"

// The build names the folder that it installs xferview into.
#ifndef XFERVIEW_INSTALLED_FOLDER
#error "XFERVIEW_INSTALLED_FOLDER must name the install bin folder"
#endif

int main(int argc, char** argv) {
  const std::unique_ptr<xferview::HostPlatform> platform = xferview::MakeHostPlatform();
  int status = xferview::RunXferview(*platform, argc, argv, XFERVIEW_INSTALLED_FOLDER);
  // Console lines that never reached their log (a full disk behind
  // ">> xferview.log") make a run that seemed to succeed a failure.
  if (!platform->FlushConsole() && status == xferview::kExitSuccess) status = xferview::kExitFailure;
  return status;
}
