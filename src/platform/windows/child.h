// Child programs of the Windows platform: found by their exact name in the
// current directory and then along PATH, started with CreateProcessW (never
// through cmd.exe) in a job of their own, and waited for within a time
// limit.
#pragma once

namespace xferview {

// Runs `program` with `arguments` (argument 0 first, ended by nullptr) and
// waits for it; the statuses of Platform::RunChild. Throws Interrupted,
// once the child and everything it started are ended, when Ctrl-C or the
// closing of the console interrupts the run.
int RunWindowsChild(const char* program, const char* const* arguments);

}  // namespace xferview
