#include "ftn_support.h"

#include <sys/wait.h>

#include <cstdio>

namespace xferview_e2e {

ShellResult Shell(const std::string& command) {
  ShellResult result;
  FILE* pipe = popen((command + " </dev/null 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string BuildHusky() {
  const std::string prefix = XFERVIEW_HUSKY_PREFIX;
  const ShellResult built = Shell("mkdir -p " + Quoted(prefix) + " && flock " + Quoted(prefix + ".lock") + " sh -c " +
                                  Quoted("[ -x " + Quoted(prefix + "/bin/hpt") + " ] || bash " +
                                         Quoted(XFERVIEW_HUSKY_BUILD_SCRIPT) + " " + Quoted(prefix)));
  return built.status == 0 ? "" : "hpt could not be built: " + built.output;
}

}  // namespace xferview_e2e
