// Child programs of the Windows platform: found by their exact name in the
// current directory and then along PATH, started with CreateProcessW (never
// through cmd.exe) in a job of their own, and waited for within a time
// limit. An interruption (Ctrl-C, the closing of the console) ends the
// child and everything it started.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/child_time_limit.h"
#include "platform/nt_child_rules.h"
#include "platform/platform.h"
#include "platform/system_parts.h"
#include "platform/windows/api.h"
#include "platform/windows/interrupts.h"

namespace xferview {

namespace {

// The longest wait for a child that was ended to be gone.
constexpr DWORD kEndWaitMilliseconds = 5000;

bool IsProgramFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return path;
  full.resize(written);
  return full;
}

std::wstring InFolder(std::wstring folder, const std::wstring& name) {
  if (folder.empty()) return name;
  if (folder.back() != L'\\' && folder.back() != L'/') folder.push_back(L'\\');
  return folder + name;
}

std::wstring PathVariable() {
  const DWORD length = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD written = GetEnvironmentVariableW(L"PATH", value.data(), length);
  value.resize(written < length ? written : 0);
  return value;
}

// The current directory first, then each PATH directory in order, by the
// exact name: no extension is added. An empty PATH entry is passed over,
// and quotes around an entry (a folder with a ";" in its name) are taken
// off, as cmd.exe does.
std::wstring FindProgram(const std::wstring& program) {
  if (IsProgramFile(program)) return FullPath(program);
  const std::wstring search = PathVariable();
  for (std::size_t start = 0; start < search.size();) {
    std::size_t end = search.find(L';', start);
    if (search[start] == L'"') {
      const std::size_t closing = search.find(L'"', start + 1);
      end = closing == std::wstring::npos ? std::wstring::npos : search.find(L';', closing);
    }
    end = std::min(end, search.size());
    std::wstring folder = search.substr(start, end - start);
    folder.erase(std::remove(folder.begin(), folder.end(), L'"'), folder.end());
    if (!folder.empty()) {
      const std::wstring candidate = InFolder(folder, program);
      if (IsProgramFile(candidate)) return FullPath(candidate);
    }
    start = end + 1;
  }
  return {};
}

// A job of its own, so that a child past its time, or one running when the
// run is interrupted, is ended with everything it started. Whatever it
// leaves running after a normal end runs on, as on POSIX.
OwnedHandle MakeJob() { return OwnedHandle(CreateJobObjectW(nullptr, nullptr)); }

// The standard handles pass to the child, so that it writes where the run
// writes (a console, or the log behind ">> xferview.log"). A console handle
// that cannot be marked is inherited as it is.
void LetChildInheritStandardHandles(STARTUPINFOW& startup) {
  startup.dwFlags |= STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
  }
}

struct StartedChild {
  OwnedHandle job;  // may be missing where jobs cannot be nested
  OwnedHandle process;
};

// Ends the child with everything it started, and waits until it is gone.
void EndChild(StartedChild& child) {
  if (child.job.valid()) TerminateJobObject(child.job.get(), kChildEndedByCriticalError);
  TerminateProcess(child.process.get(), kChildEndedByCriticalError);
  WaitForSingleObject(child.process.get(), kEndWaitMilliseconds);
}

bool Start(const std::wstring& found, const char* const* arguments, StartedChild& child) {
  std::vector<std::wstring> wide;
  for (const char* const* argument = arguments; *argument != nullptr; ++argument) wide.push_back(WideText(*argument));
  std::wstring command_line = WindowsCommandLine(wide);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  LetChildInheritStandardHandles(startup);
  PROCESS_INFORMATION started{};
  // Suspended until it is in its job, so that nothing it starts escapes.
  if (CreateProcessW(found.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                     &startup, &started) == 0) {
    return false;
  }
  child.process = OwnedHandle(started.hProcess);
  OwnedHandle thread(started.hThread);
  child.job = MakeJob();
  if (child.job.valid() && AssignProcessToJobObject(child.job.get(), child.process.get()) == 0) child.job.Close();
  if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
    EndChild(child);
    return false;
  }
  return true;
}

}  // namespace

int RunSystemChild(const char* program, const char* const* arguments) {
  ThrowIfInterrupted();
  const std::wstring found = FindProgram(WideText(program));
  if (found.empty()) return kChildNotStarted;
  const long long limit = TimeLimitOfThisRun();
  StartedChild child;
  if (!Start(found, arguments, child)) return kChildNotStarted;

  const long long deadline = limit < 0 ? -1 : SteadyMilliseconds() + limit;
  for (;;) {
    const long long left = deadline < 0 ? -1 : std::max(deadline - SteadyMilliseconds(), 0LL);
    const Wake wake = WaitForWake(child.process.get(), left);
    if (wake == Wake::kReady) {
      DWORD exit_code = 0;
      if (GetExitCodeProcess(child.process.get(), &exit_code) == 0) return kChildNotStarted;
      return ChildStatusOfExitCode(static_cast<std::uint32_t>(exit_code));
    }
    if (wake == Wake::kFailed) {
      // Its status is lost; what may still run of it is not left behind.
      EndChild(child);
      return kChildNotStarted;
    }
    if (InterruptionPending()) {
      EndChild(child);
      ThrowIfInterrupted();
    }
    if (deadline >= 0 && SteadyMilliseconds() >= deadline) {
      EndChild(child);
      return kChildEndedByCriticalError;  // as DOS told a child that had to be stopped
    }
  }
}

}  // namespace xferview
