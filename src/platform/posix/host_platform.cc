/*
 * Makes PosixPlatform the host's platform; constructing it also installs the signal handlers.
 */
#include "platform/host_platform.h"
#include "platform/posix/platform.h"

namespace xferview {

std::unique_ptr<HostPlatform> MakeHostPlatform() { return std::make_unique<PosixPlatform>(); }

}  // namespace xferview
