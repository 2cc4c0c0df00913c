// Runs build/xferview as a sysop's batch file would, in a temporary board
// folder, and hands back what it printed and how it ended.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace xferview_e2e {

// Whether the tests are built under AddressSanitizer, whose shadow memory
// no small limit of the address space leaves room for, and which the
// measure of a run's memory would count.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Lines of the console that most runs print: as the configuration is read,
// and at the end of a run that completed.
inline constexpr char kConfigurationLine[] = "\n===>  Collecting configuration information from BOARD.CFG\n";
inline constexpr char kClosingLine[] = "\n\n\n\n  XFERVIEW complete.\n";

struct ProgramRun {
  int exit_status = -1;  // the exit code; -1 when a signal ended it
  std::string console;   // standard output, byte for byte
  // A run on a terminal: the terminal's modes before the run and after it.
  termios terminal_before{};
  termios terminal_after{};
};

struct RunOptions {
  // The frozen local time of the run, "YYYY-MM-DD hh:mm:ss"; empty: real time.
  std::string clock = "1994-01-03 14:30:00";
  std::string standard_input;  // fed to the program, then closed
  // Directories put in front of PATH, for stand-in child programs.
  std::vector<std::string> path_front;
  bool keep_path = true;  // false: PATH holds only path_front
  // A command that runs xferview (strace and its flags), put in front.
  std::vector<std::string> wrapper;
  std::vector<std::string> environment;  // "NAME=value" entries added
  // The program started, by this path, which is also argument 0; empty:
  // build/xferview as if it lay in the board folder.
  std::string program;
  // Standard input, output and error are a pseudo-terminal of 80 by 25, the
  // run's controlling terminal, instead of standard_input and a pipe.
  bool on_terminal = false;
};

// A run started in the background: its process, and what it printed so far.
class StartedRun {
 public:
  // `output_fd` is the pipe of standard output, or the terminal's master
  // side for a run on a terminal, whose modes before the run are `terminal`.
  StartedRun(int pid, int output_fd, const termios* terminal = nullptr);
  ~StartedRun();
  StartedRun(const StartedRun&) = delete;
  StartedRun& operator=(const StartedRun&) = delete;

  int pid() const { return pid_; }
  // Reads standard output until it holds `text` `times` times or `seconds`
  // have passed; true when it does.
  bool WaitForOutput(const std::string& text, double seconds, int times = 1);
  void Signal(int signal_number) const;
  // A run on a terminal: waits until the terminal is out of canonical mode,
  // as while the run waits for a single key; true when it is.
  bool WaitForKeyReading(double seconds) const;
  // A run on a terminal: types `keys` as a terminal sends one key, in one go.
  void Type(const std::string& keys) const;
  // Reads standard output until the run has ended or `seconds` have passed;
  // true when it has ended.
  bool WaitForEnd(double seconds);
  // Waits for the end and hands back the whole run.
  ProgramRun Finish();

 private:
  // Reads what standard output holds within `milliseconds`; false at its end.
  bool ReadOutput(int milliseconds);

  int pid_;
  int output_fd_;
  bool on_terminal_ = false;
  termios terminal_before_{};
  std::string console_;
  int status_ = 0;
  bool ended_ = false;  // the process was waited for
  bool finished_ = false;
};

// A temporary board folder, removed with everything in it at the end.
class BoardFolder {
 public:
  BoardFolder();
  ~BoardFolder();
  BoardFolder(const BoardFolder&) = delete;
  BoardFolder& operator=(const BoardFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file; "" when it is missing.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void MakeFolder(const std::string& name) const;
  // Writes an executable shell script (for stand-in child programs).
  void WriteProgram(const std::string& name, const std::string& script) const;

  // Runs xferview with `arguments` in this folder, as if it were installed
  // here: argument 0 is <folder>/xferview, so XFERVIEW.ERR and MSG.TXT lie
  // in this folder (unless options.program names another program).
  ProgramRun RunXferview(const std::vector<std::string>& arguments, const RunOptions& options = {}) const;
  // The same, without waiting for its end.
  std::unique_ptr<StartedRun> StartXferview(const std::vector<std::string>& arguments,
                                            const RunOptions& options = {}) const;
  // The names of the folder's files, sorted.
  std::vector<std::string> Names(const std::string& folder = "") const;

 private:
  std::string path_;
};

// The ten value lines of a board's configuration, CR LF line ends.
std::string Configuration(const std::string& log_type, const std::string& screen, const std::string& dialect,
                          const std::string& log_path, const std::string& bbs_name = "Harbour Lights BBS",
                          const std::string& network_name = "MetroNet");

// How often `part` stands in `text`, not overlapping.
std::size_t Occurrences(const std::string& text, const std::string& part);

// The lines of `text`, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

// The number (counted from 1) of the call that a fault goes to, among the
// calls of `syscall` in the lines of an strace: its `occurrence`-th call
// whose line holds `needle`; 0 when there is none.
int CallNumber(const std::vector<std::string>& lines, const std::string& syscall, const std::string& needle,
               int occurrence = 1);

// Injects `fault` (strace's "error=EIO", "signal=SIGTERM") at the first call
// of `syscall` whose line holds `needle`: a run without a fault finds the
// call's number, and a second run has the fault there. `traced_run(syscall,
// inject, run)` runs the program under strace, tracing `syscall`, with
// `inject` after "SYSCALL:" in its inject argument ("" for none), leaves
// the run in `run` and gives the trace's lines. The libraries' own calls
// vary in number now and then (libfaketime's, a sanitizer's): a fault that
// missed its call is tried again, 4 times at most. Fails when the run
// without a fault fails, has no such call, or the fault never came at its
// call.
::testing::AssertionResult InjectAtItsCall(
    const std::function<std::vector<std::string>(const std::string& syscall, const std::string& inject,
                                                 ProgramRun& run)>& traced_run,
    const std::string& syscall, const std::string& needle, const std::string& fault, ProgramRun& run);

// `text` with each line end stored as CR LF, as xferview writes its files.
std::string DosLineEnds(std::string text);

// An entry of XFERVIEW.ERR: the header with the transfer stamp, then the
// message pieces, as the console shows them.
std::string ErrorLogEntry(const std::string& stamp, const std::string& piece);

// The banner that starts every run, as the UTF-8 console shows it.
extern const char kBanner[];

}  // namespace xferview_e2e
