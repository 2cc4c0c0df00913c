// The platform of the system that xferview was built for: the POSIX one or
// the Windows one, chosen by whole files in the build. Each brings its own
// MakeHostPlatform, so that the entry never asks which system it runs on.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace xferview {

class HostPlatform : public Platform {
 public:
  // Hands everything written to the console on to standard output; false
  // (told on standard error) when any of it could not be written.
  virtual bool FlushConsole() = 0;
};

// Made once, by the entry, before anything else of the run.
std::unique_ptr<HostPlatform> MakeHostPlatform();

}  // namespace xferview
