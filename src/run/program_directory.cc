#include "run/program_directory.h"

#include <string>
#include <string_view>

#include "run/command_line.h"
#include "run/error_report.h"
#include "run/run_order.h"

namespace xferview {

namespace {

using DirectoryField = decltype(RunSettings::program_directory);

bool EndsWithSeparator(const char* text) {
  const std::string_view view(text);
  return !view.empty() && (view.back() == '/' || view.back() == '\\');
}

}  // namespace

void ChooseProgramDirectory(RunContext& run, const char* argument0, const char* installed_folder) {
  RunSettings& settings = run.settings;
  const char* named = run.platform.ReadEnvironment(kProgramDirectoryVariable);
  if (named != nullptr && named[0] != '\0') {
    // A name too long for the field and its "/" is cut as argument 0 is,
    // to a folder above it, never to a folder of another name.
    DirectoryField folder(named);
    if (!EndsWithSeparator(named)) folder.Append("/");
    NoteProgramDirectory(settings, folder.c_str());
    return;
  }
  NoteProgramDirectory(settings, argument0);
  if (!settings.program_directory.empty() && installed_folder[0] != '\0' &&
      run.platform.IsSameFolder(settings.program_directory.c_str(), installed_folder)) {
    settings.program_directory.Clear();  // started from the install folder: the current directory
  }
}

std::unique_ptr<FileLock> TakeTurnInProgramDirectory(RunContext& run, ErrorCode error) {
  const std::string path = std::string(run.settings.program_directory.view()) + kLockFileName;
  auto lock = run.platform.TakeLock(
      path.c_str(),
      [&run, &path] {
        XFERVIEW_PRINT(run.console, "===> Waiting for another XFERVIEW run to end (lock file %s)\n", path.c_str());
      },
      kWaitWithoutLimit);
  if (lock == nullptr) {
    run.lock_failure = path + ": " + run.platform.OpenFailureReason();
    FailRun(run, error);
  }
  return lock;
}

}  // namespace xferview
