#include "screens/utf8_news_file.h"

#include <string>

#include "text/utf8_text.h"

namespace xferview {

namespace {

class Utf8Sink final : public ByteSink {
 public:
  explicit Utf8Sink(std::unique_ptr<ByteSink> file) : file_(std::move(file)) {}

  // A write of the screens is a line at most: converted whole, handed on once.
  void Write(std::string_view cp437) override { file_->Write(Cp437ToUtf8Text(cp437)); }
  bool Flush() override { return file_->Flush(); }
  bool Finish() override { return file_->Finish(); }
  bool Commit() override { return file_->Commit(); }
  bool UndoCommit() override { return file_->UndoCommit(); }
  bool SyncFolder() override { return file_->SyncFolder(); }
  std::string FailureReason() const override { return file_->FailureReason(); }

 private:
  std::unique_ptr<ByteSink> file_;
};

}  // namespace

std::unique_ptr<ByteSink> MakeUtf8Sink(std::unique_ptr<ByteSink> file) {
  return std::make_unique<Utf8Sink>(std::move(file));
}

}  // namespace xferview
