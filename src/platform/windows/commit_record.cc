// The record of a commit of several files on Windows: none is kept. Each
// file is moved in with MOVEFILE_WRITE_THROUGH, and a run ended between two
// moves leaves the files as the moves left them.
#include "platform/system_parts.h"

namespace xferview {

namespace {

class NoCommitRecord final : public CommitRecord {};

}  // namespace

std::unique_ptr<CommitRecord> RecordSystemCommit(const std::vector<ByteSink*>&, std::string&) {
  return std::make_unique<NoCommitRecord>();
}

bool FinishInterruptedSystemCommit(const std::vector<const char*>&, std::string&) { return true; }

}  // namespace xferview
