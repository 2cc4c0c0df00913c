// What the files of the POSIX platform tell the record of a commit of
// several files (commit_record.cc) about the replacements they made.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/byte_streams.h"

namespace xferview {

// A record of a commit lies beside the first file of the commit, named
// after it with this behind its name.
inline constexpr char kCommitRecordSuffix[] = ".xferview-commit";

// A replacement as it lies: the folder of the walk (open while the sink
// lives), the file's name there, the temporary name of its new file, and
// the new file's inode, which tells which name holds it after a rename.
struct ReplacementNames {
  int folder;
  std::string final_name;
  std::string temporary_name;
  ino_t new_file;
};

// The names of a replacement made by this platform; nothing for any other
// sink.
std::optional<ReplacementNames> NamesOfReplacement(const ByteSink& sink);

// true when `name` is a temporary name that a replacement of `base` gives
// its new file: `base`, ".", six letters or digits.
bool IsTemporaryNameBeside(const std::string& name, const std::string& base);

}  // namespace xferview
