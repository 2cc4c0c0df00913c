// Everything xferview takes from the operating system, behind one small
// interface in four parts: the console (console.h), the files (file_system.h),
// child programs (child_runner.h), and the clock, the DOS version, the
// environment and the interruptions (process_environment.h). Platform is
// their sum, which a step takes whole or of which it takes the part it
// needs. The host's own is made by MakeHostPlatform (host_platform.h);
// FakePlatform serves the tests.
#pragma once

#include "platform/byte_streams.h"
#include "platform/child_runner.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/interrupted.h"
#include "platform/process_environment.h"

namespace xferview {

class Platform : public Console, public FileSystem, public ChildRunner, public ProcessEnvironment {};

}  // namespace xferview
