// Everything xferview takes from the operating system, behind one small
// interface: the console, the keyboard, the clock, the DOS version, files and
// child programs. PosixPlatform is the real one; FakePlatform serves the tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace xferview {

// The clock as DOS gives it: year 1980 to 2099, month 1 to 12, day 1 to 31,
// weekday 0 (Sunday) to 6 (Saturday), hour 0 to 23, minute 0 to 59.
struct ClockReading {
  int year;
  int month;
  int day;
  int weekday;
  int hour;
  int minute;
};

struct DosVersion {
  int major;
  int minor;
};

// A key read without echo. The end of input counts as Esc.
enum class Key { kEscape, kOther };

// What ByteSource::Read gives when the operating system reported an error.
inline constexpr std::ptrdiff_t kReadFailed = -1;

// Bytes of a file opened for reading.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `capacity` bytes and says how many: 0 at the end of the
  // file, kReadFailed after a read error, which is never taken as the end.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t capacity) = 0;
};

// Bytes of a file opened for writing. Write errors are not reported: the
// system does not test them. Flush hands buffered bytes to the file.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // For a file opened with kReplaceWhole: puts the new file in place of the
  // old one. A sink destroyed without Commit leaves the old file untouched.
  virtual void Commit() = 0;
};

enum class WriteMode {
  kTruncate,     // created or truncated
  kAppend,       // created when missing, never truncated
  kReplaceWhole  // written beside the old file, renamed over it at Commit
};

// Child statuses of RunChild besides the exit code (0 to 255), as DOS gave
// them: the kind of ending times 256 when the child did not end normally.
inline constexpr int kChildNotStarted = -1;             // not found, or could not be started
inline constexpr int kChildEndedByCtrlC = 256;          // ended by SIGINT
inline constexpr int kChildEndedByCriticalError = 512;  // ended by any other signal

class Platform {
 public:
  virtual ~Platform() = default;

  // Blanks the console to light grey on black and homes the cursor.
  virtual void ClearConsole() = 0;
  // Writes CP437 bytes to standard output; '\n' is a line end.
  virtual void WriteConsole(std::string_view cp437) = 0;
  // Waits for one key, taken without echo.
  virtual Key ReadKey() = 0;

  virtual ClockReading ReadClock() = 0;
  virtual DosVersion GetDosVersion() = 0;

  // nullptr when the file cannot be opened (a folder cannot).
  virtual std::unique_ptr<ByteSource> OpenForReading(const char* path) = 0;
  // nullptr when the file cannot be created.
  virtual std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode) = 0;
  // false when the file could not be deleted.
  virtual bool DeleteFile(const char* path) = 0;

  // Runs a program found by its plain name in the current directory, then in
  // each PATH directory in order, with `arguments` (argument 0 first, ended by
  // nullptr) and waits for it. Returns its exit code, kChildEndedByCtrlC,
  // kChildEndedByCriticalError or kChildNotStarted.
  virtual int RunChild(const char* program, const char* const* arguments) = 0;
};

}  // namespace xferview
