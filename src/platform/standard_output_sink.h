// Standard output as a ByteSink, through the C library on every system:
// bytes pass as they stand, and a failure is kept until Finish tells it.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace xferview {

class StandardOutputSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override;
  bool Flush() override;
  bool Finish() override { return Flush(); }
  bool Commit() override { return Flush(); }
  bool UndoCommit() override { return true; }     // a stream cannot be taken back
  bool SyncFolder() override { return Flush(); }  // no folder to sync
  std::string FailureReason() const override;

 private:
  void Fail();

  bool failed_ = false;
  int failure_ = 0;  // errno of the first failure
};

}  // namespace xferview
