// Standard output as a ByteSink, through the C library on every system:
// bytes pass as they stand, and a failure is kept until Finish tells it.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace xferview {

class StandardOutputSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override;
  bool Flush() override;
  bool Finish() override { return Flush(); }
  bool Commit() override { return Flush(); }
  bool SyncFolder() override { return Flush(); }  // no folder to sync

 private:
  bool failed_ = false;
};

}  // namespace xferview
