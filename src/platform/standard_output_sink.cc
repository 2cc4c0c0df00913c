/*
 * Passes bytes to stdout through C stdio; after the first failure Write drops its bytes and Flush
 * keeps returning false.
 */
#include "platform/standard_output_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace xferview {

void StandardOutputSink::Write(std::string_view bytes) {
  if (failed_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Fail();
}

bool StandardOutputSink::Flush() {
  if (!failed_ && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)) Fail();
  return !failed_;
}

void StandardOutputSink::Fail() {
  failed_ = true;
  failure_ = errno;
}

std::string StandardOutputSink::FailureReason() const {
  if (!failed_) return "";
  // errno may hold 0 at a failure, which strerror would not describe as one.
  return failure_ != 0 ? std::strerror(failure_) : "Input/output error";
}

}  // namespace xferview
