/*
 * Runs the xferview program in a temporary board folder with a chosen environment, clock and
 * input, and hands back its exit status and console text. StartXferview prepares the environment
 * and arguments, forks, and passes the child's pid and the near end of a pipe or pseudo-terminal
 * to a StartedRun, whose methods share the collected console text and the wait status. RunXferview
 * goes straight on to Finish; a test that types keys keeps the StartedRun, waits on it and calls
 * Finish once. The free functions at the end search console and strace text and build the bytes of
 * configuration and error log files.
 */
#include "e2e_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace xferview_e2e {

// Tests compare the whole console text with this banner plus a message, so each space and box
// character counts.
const char kBanner[] =
    "                   ╔════════════════════════════════════╗\n"
    "                   ║            XFERVIEW v3.5           ║\n"
    "                   ║     Xferview Screen Generator      ║\n"
    "                   ╚════════════════════════════════════╝\n";

BoardFolder::BoardFolder() {
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and it
  // holds the real folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "xferview-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

BoardFolder::~BoardFolder() {
  // The overload with an error code does not report a failed removal by throwing, which in a
  // destructor would end the whole test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void BoardFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file reads as an empty string, which tests use to show that no bulletin was written;
// Exists tells a missing file from an empty one.
std::string BoardFolder::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool BoardFolder::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

void BoardFolder::MakeFolder(const std::string& name) const { std::filesystem::create_directories(PathOf(name)); }

void BoardFolder::WriteProgram(const std::string& name, const std::string& script) const {
  Write(name, "#!/bin/sh\n" + script);
  chmod(PathOf(name).c_str(), 0755);
}

std::unique_ptr<StartedRun> BoardFolder::StartXferview(const std::vector<std::string>& arguments,
                                                       const RunOptions& options) const {
  std::vector<std::string> env_strings;
  // Inherited variables that would alter the run are dropped, so that the values set below do not
  // meet a second entry of the same name. A test that wants one of the XFERVIEW_ settings gives it
  // in options.environment.
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    if (entry.rfind("PATH=", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("FAKETIME", 0) == 0 ||
        entry.rfind("TZ=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0 ||
        entry.rfind("XFERVIEW_CHILD_TIMEOUT=", 0) == 0 || entry.rfind("XFERVIEW_DIR=", 0) == 0) {
      continue;
    }
    env_strings.push_back(entry);
  }
  std::string path_value;
  for (const std::string& directory : options.path_front) path_value += directory + ":";
  const char* inherited_path = std::getenv("PATH");
  if (options.keep_path && inherited_path != nullptr) path_value += inherited_path;
  // An empty PATH element means the current directory, here the board folder. With path_front
  // {"/b/bin"} and no inherited path, "/b/bin:" becomes "/b/bin".
  if (!path_value.empty() && path_value.back() == ':') path_value.pop_back();
  env_strings.push_back("PATH=" + path_value);
  env_strings.push_back("TZ=UTC");
  // The sanitizer runtime need not come first when libfaketime is preloaded.
  // The leak checker cannot work under a tracer (strace), so a wrapped run
  // goes without it.
  env_strings.push_back(std::string("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=") +
                        (options.wrapper.empty() ? "1" : "0"));
  // A clock text such as "1994-01-03 14:30:00", with no leading @, makes libfaketime hold the time
  // still there. An empty one leaves the real clock.
  if (!options.clock.empty()) {
    env_strings.push_back(std::string("LD_PRELOAD=") + XFERVIEW_LIBFAKETIME);
    env_strings.push_back("FAKETIME=" + options.clock);
    env_strings.push_back("FAKETIME_DONT_RESET=1");
    // Time limits count on a steady clock that runs.
    env_strings.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
  }
  env_strings.insert(env_strings.end(), options.environment.begin(), options.environment.end());
  // These pointers lead into env_strings, which must not grow or change from here until the exec;
  // the null pointer marks the end of the list. The same holds for argv below.
  std::vector<char*> env;
  for (std::string& entry : env_strings) env.push_back(entry.data());
  env.push_back(nullptr);

  std::vector<std::string> argument_strings = options.wrapper;
  argument_strings.push_back(options.program.empty() ? PathOf("xferview") : options.program);
  argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argument_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Argument 0 names the board folder. A wrapper is found along PATH and
  // starts xferview through a link there.
  const char* program = !options.wrapper.empty()  ? nullptr
                        : options.program.empty() ? XFERVIEW_BINARY
                                                  : options.program.c_str();
  // The link stays in the folder for later wrapped runs, and symlink fails on an existing name,
  // hence the check. Names leaves the link out.
  if (program == nullptr && !Exists("xferview") && symlink(XFERVIEW_BINARY, PathOf("xferview").c_str()) != 0) {
    throw std::runtime_error("the link to xferview in the board folder could not be made");
  }

  // Standard input comes from a file, so that a run never waits on a pipe.
  const std::string input_path = PathOf(".stdin");
  Write(".stdin", options.standard_input);
  int output[2];  // the reading end and the run's end
  termios terminal_before{};
  if (options.on_terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&output[0], &output[1], nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    // The modes are taken before the fork, so they are those from before the run could change
    // them.
    if (tcgetattr(output[0], &terminal_before) != 0) throw std::runtime_error("tcgetattr failed");
  } else if (pipe(output) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child == 0) {
    // File names in the arguments, such as BOARD.CFG, are relative to the board folder. Failures
    // in the child leave through _exit, so that the test program's buffers and exit handlers are
    // not run a second time.
    if (chdir(path_.c_str()) != 0) _exit(127);
    close(output[0]);
    if (options.on_terminal) {
      // A session of its own with the terminal as its controlling terminal.
      if (login_tty(output[1]) != 0) _exit(127);
    } else {
      const int input = open(input_path.c_str(), O_RDONLY);
      // Standard error stays the test runner's own here, whereas login_tty joins all three streams
      // to the terminal.
      dup2(input, STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      close(output[1]);
      close(input);
    }
    // The test runner may ignore some signals; the run must start as from
    // a shell.
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) std::signal(signal_number, SIG_DFL);
    if (program != nullptr) {
      execve(program, argv.data(), env.data());
    } else {
      // execvpe looks for the wrapper along the PATH of the calling process, not the one in env,
      // so strace is found even when the run gets a PATH without it.
      execvpe(argv[0], argv.data(), env.data());
    }
    _exit(127);
  }
  // While the parent held this end open, reading would never meet the end of the output and Finish
  // would wait for ever.
  close(output[1]);
  return std::make_unique<StartedRun>(child, output[0], options.on_terminal ? &terminal_before : nullptr);
}

// Removing .stdin afterwards keeps it out of a test's own listing of the folder.
ProgramRun BoardFolder::RunXferview(const std::vector<std::string>& arguments, const RunOptions& options) const {
  ProgramRun run = StartXferview(arguments, options)->Finish();
  std::filesystem::remove(PathOf(".stdin"));
  return run;
}

std::vector<std::string> BoardFolder::Names(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? path_ : PathOf(folder))) {
    const std::string name = entry.path().filename().string();
    if (name != ".stdin" && name != "xferview") names.push_back(name);
  }
  // The directory iterator gives no fixed order, so sorting lets tests compare with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

StartedRun::StartedRun(int pid, int output_fd, const termios* terminal)
    : pid_(pid), output_fd_(output_fd), on_terminal_(terminal != nullptr) {
  if (terminal != nullptr) terminal_before_ = *terminal;
}

// A failed ASSERT can leave a test while the run is still going. Killing it first keeps Finish
// from waiting on a program that expects a key; a run already reaped is not signalled, as its pid
// may belong to another process.
StartedRun::~StartedRun() {
  if (finished_) return;
  if (!ended_) kill(pid_, SIGKILL);
  Finish();
}

// False means that no more output can come: end of file or a read error. A timeout or an
// interrupted call gives true, so callers keep their own deadline; -1 waits without limit.
bool StartedRun::ReadOutput(int milliseconds) {
  pollfd output{output_fd_, POLLIN, 0};
  const int ready = poll(&output, 1, milliseconds);
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return true;
  char buffer[4096];
  const ssize_t got = read(output_fd_, buffer, sizeof buffer);
  if (got < 0) return errno == EINTR || errno == EAGAIN;  // a terminal says EIO once the run has closed it
  console_.append(buffer, static_cast<std::size_t>(got));
  return got > 0;
}

namespace {

std::chrono::steady_clock::time_point DeadlineIn(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Clamped at zero, because poll takes a negative time as no limit.
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

// Counts over the whole output since the start, so `times` is a running total: the key test asks
// for 1 prompt, then 2, up to 5. When the output ends early, what has arrived decides.
bool StartedRun::WaitForOutput(const std::string& text, double seconds, int times) {
  const auto deadline = DeadlineIn(seconds);
  const auto wanted = static_cast<std::size_t>(times);
  while (Occurrences(console_, text) < wanted) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0 || !ReadOutput(left)) return Occurrences(console_, text) >= wanted;
  }
  return true;
}

void StartedRun::Signal(int signal_number) const { kill(pid_, signal_number); }

bool StartedRun::WaitForKeyReading(double seconds) const {
  const auto deadline = DeadlineIn(seconds);
  for (;;) {
    termios modes{};
    // The near end of the pseudo-terminal reports the modes the run has set. While ICANON is on,
    // the terminal holds keys back until a line end, and a lone Esc would not get through.
    if (tcgetattr(output_fd_, &modes) == 0 && (modes.c_lflag & ICANON) == 0) return true;
    if (MillisecondsUntil(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void StartedRun::Type(const std::string& keys) const {
  if (write(output_fd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("typing at the terminal failed");
  }
}

bool StartedRun::WaitForEnd(double seconds) {
  const auto deadline = DeadlineIn(seconds);
  while (!ended_) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
      break;
    }
    // Once the output is closed ReadOutput returns at once, and the sleep keeps this loop from
    // spinning.
    if (MillisecondsUntil(deadline) == 0) return false;
    // Output read as it comes, so that the run never waits for room.
    if (!ReadOutput(20)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

ProgramRun StartedRun::Finish() {
  ProgramRun run;
  // Output is drained before the wait, since a run blocked on a full pipe would never end.
  while (ReadOutput(-1)) {
  }
  if (on_terminal_) {
    run.terminal_before = terminal_before_;
    tcgetattr(output_fd_, &run.terminal_after);
  }
  close(output_fd_);
  // Skipped when WaitForEnd has already reaped the child; status_ then holds its result.
  while (!ended_ && waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
  finished_ = true;
  run.console = console_;
  // A run ended by a signal has no exit status and gives -1.
  run.exit_status = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  return run;
}

// Matches do not overlap: "aa" occurs twice in "aaaa". `part` must not be empty, or the search
// would stay at one place for ever.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int CallNumber(const std::vector<std::string>& lines, const std::string& syscall, const std::string& needle,
               int occurrence) {
  // Counts only lines of this syscall, from 1, as strace's when= does. For openat of A, read,
  // openat of B, the needle B gives 2; 0 means not found.
  int number = 0;
  for (const std::string& line : lines) {
    if (line.rfind(syscall + "(", 0) != 0) continue;
    ++number;
    if (line.find(needle) != std::string::npos && --occurrence == 0) return number;
  }
  return 0;
}

::testing::AssertionResult InjectAtItsCall(
    const std::function<std::vector<std::string>(const std::string& syscall, const std::string& inject,
                                                 ProgramRun& run)>& traced_run,
    const std::string& syscall, const std::string& needle, const std::string& fault, ProgramRun& run) {
  int number = 0;
  int faulted = -1;
  // Each attempt first runs without a fault to find the call's number, say 7, then again with
  // ":when=7" added to the fault. The number can shift between runs, so the second trace must show
  // the call at the same place, or the pair is repeated, four times at most. On success `run`
  // holds the faulted run.
  for (int attempt = 0; attempt < 4 && faulted != number; ++attempt) {
    number = CallNumber(traced_run(syscall, "", run), syscall, needle);
    if (run.exit_status != 0) return ::testing::AssertionFailure() << "the run without a fault: " << run.console;
    if (number == 0) return ::testing::AssertionFailure() << "no such call in the trace";
    faulted = CallNumber(traced_run(syscall, fault + ":when=" + std::to_string(number), run), syscall, needle);
  }
  if (faulted != number) return ::testing::AssertionFailure() << "the fault never came at its call";
  return ::testing::AssertionSuccess();
}

std::string DosLineEnds(std::string text) {
  // The insertion moves the line feed one place on, so the search resumes two further. In "a\nb"
  // it is found at 1, ends at 2, and the search goes on at 3.
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
  return text;
}

std::string ErrorLogEntry(const std::string& stamp, const std::string& piece) {
  return DosLineEnds("\nXFERVIEW Error occurred " + stamp + piece);
}

std::string Configuration(const std::string& log_type, const std::string& screen, const std::string& dialect,
                          const std::string& log_path, const std::string& bbs_name, const std::string& network_name) {
  return "; board configuration\r\nreserved\r\nreserved\r\n" + log_type + "\r\n" + screen + "\r\n" + dialect + "\r\n" +
         bbs_name + "\r\n" + network_name + "\r\n" + log_path + "\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
}

}  // namespace xferview_e2e
