/*
 * Runs shell commands for the tests, one of which builds hpt under a file lock.
 */
#include "ftn_support.h"

namespace xferview_e2e {

ShellResult Shell(const std::string& command) {
  return RunCommand({"sh", "-c", command + " 2>&1"}, StandardError::kKept);
}

std::string BuildHusky() {
  const std::string prefix = XFERVIEW_HUSKY_PREFIX;
  // mkdir also makes the parent folder, where the lock file lies. bin/hpt is tested under the
  // lock, so a process that waited out another's build skips the script.
  const ShellResult built = Shell("mkdir -p " + Quoted(prefix) + " && flock " + Quoted(prefix + ".lock") + " sh -c " +
                                  Quoted("[ -x " + Quoted(prefix + "/bin/hpt") + " ] || bash " +
                                         Quoted(XFERVIEW_HUSKY_BUILD_SCRIPT) + " " + Quoted(prefix)));
  return built.status == 0 ? "" : "hpt could not be built: " + built.output;
}

}  // namespace xferview_e2e
