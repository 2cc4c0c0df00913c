// Output streams of text: the console and DOS text files.
//
// Every line the system prints is one formatted write of a fixed template.
// Templates are UTF-8 printf formats in the source; XFERVIEW_PRINT checks the
// template against its arguments at compile time and hands its CP437 bytes to
// the stream. Arguments are CP437 bytes already and pass unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/cp437.h"

namespace xferview {

class TextStream {
 public:
  virtual ~TextStream() = default;
  // CP437 bytes; '\n' is a line end.
  virtual void Write(std::string_view cp437) = 0;

  // Formats a CP437 printf template and writes the result. Use XFERVIEW_PRINT,
  // which checks the template; this is its second half.
  void PrintEncoded(const char* cp437_format, ...);
};

// The console: standard output, translated to UTF-8 by the platform. Each
// ESC[2J is followed by ESC[H, as the DOS console homes the cursor when it
// clears and today's terminals leave it where it stood; a news file gets
// the ESC[2J alone.
class ConsoleStream final : public TextStream {
 public:
  explicit ConsoleStream(Platform& platform) : platform_(platform) {}
  void Write(std::string_view cp437) override;

 private:
  Platform& platform_;
};

// A DOS text file: every line end is stored as CR LF. Flush, Finish,
// Commit, UndoCommit and SyncFolder are those of its sink: false once a byte was lost.
class DosFileStream final : public TextStream {
 public:
  explicit DosFileStream(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}
  void Write(std::string_view cp437) override;
  [[nodiscard]] bool Flush() { return sink_->Flush(); }
  [[nodiscard]] bool Finish() { return sink_->Finish(); }
  [[nodiscard]] bool Commit() { return sink_->Commit(); }
  [[nodiscard]] bool UndoCommit() { return sink_->UndoCommit(); }
  [[nodiscard]] bool SyncFolder() { return sink_->SyncFolder(); }
  std::string FailureReason() const { return sink_->FailureReason(); }

 private:
  std::unique_ptr<ByteSink> sink_;
};

// Text kept in memory, as written: a message's body before it is packed.
class CollectedText final : public TextStream {
 public:
  void Write(std::string_view cp437) override { text_.append(cp437); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

namespace text_stream_detail {
// Never called: lets the compiler check a template against its arguments.
void CheckFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace text_stream_detail

}  // namespace xferview

// XFERVIEW_PRINT(stream, "template", arguments...): `template` must be a
// single string literal.
#define XFERVIEW_PRINT(stream, format, ...)                                                    \
  do {                                                                                         \
    if (false) ::xferview::text_stream_detail::CheckFormat(format __VA_OPT__(, ) __VA_ARGS__); \
    using ::xferview::operator""_cp437;                                                        \
    (stream).PrintEncoded(format##_cp437 __VA_OPT__(, ) __VA_ARGS__);                          \
  } while (false)
