// A run on the fake platform, for the unit tests: the platform, the run's
// records, and a way to see how a step ended.
#pragma once

#include <string>

#include "platform/fake_platform.h"
#include "run/run_context.h"

namespace xferview {

// What ExitStatusOf gives when no error ended the step.
inline constexpr int kRunWentOn = -1;

struct FakeRun {
  FakeRun() = default;
  FakeRun(const FakeRun&) = delete;
  FakeRun& operator=(const FakeRun&) = delete;

  // The bytes of a file of the fake platform; "" when it is missing.
  std::string File(const std::string& path) const {
    const auto file = platform.files.find(path);
    return file == platform.files.end() ? std::string() : file->second;
  }
  bool HasFile(const std::string& path) const { return platform.files.count(path) != 0; }

  FakePlatform platform;
  RunContext run{platform};
};

// Runs `step` and gives the exit status of the reported error that ended it,
// or kRunWentOn when it returned.
template <typename Step>
int ExitStatusOf(Step&& step) {
  try {
    step();
  } catch (const RunEnded& ended) {
    return ended.exit_status;
  }
  return kRunWentOn;
}

}  // namespace xferview
