#include "platform/standard_output_sink.h"

#include <cstdio>

namespace xferview {

void StandardOutputSink::Write(std::string_view bytes) {
  if (failed_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) failed_ = true;
}

bool StandardOutputSink::Flush() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) failed_ = true;
  return !failed_;
}

}  // namespace xferview
