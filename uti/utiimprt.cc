// UTIIMPRT FORUM FILE: stores FILE, unchanged, as the next message of FORUM:
// one number above its highest message.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "message_base.h"
#include "new_file.h"

namespace {

constexpr const char* kProgram = "UTIIMPRT";
// Another import into the same forum may take a number between reading the
// highest and creating the file; give up after this many such tries.
constexpr int kMaxTries = 100;

// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

enum class Stored { kYes, kNumberTaken, kFailed };

// Creates the message file only when no message has that number yet.
Stored StoreAs(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* file = uti::CreateNewFile(path);
  if (file == nullptr) {
    std::error_code error;
    return std::filesystem::exists(path, error) ? Stored::kNumberTaken : Stored::kFailed;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    std::filesystem::remove(path);  // never leave half a message
    return Stored::kFailed;
  }
  return Stored::kYes;
}

// Stores the message under the next free number of the forum; false when
// the message base cannot be written.
bool StoreAsNext(const std::filesystem::path& forum_folder, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(forum_folder, error);
  if (error) return false;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    const auto highest = uti::HighestMessageNumber(forum_folder);
    if (!highest) return false;
    const Stored stored = StoreAs(uti::MessagePath(forum_folder, *highest + 1), bytes);
    if (stored != Stored::kNumberTaken) return stored == Stored::kYes;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = uti::TakeArguments(kProgram, argc, argv);
  if (!arguments) return uti::kBadArguments;
  const auto message = ReadWhole(arguments->file);
  if (!message) {
    uti::Complain(kProgram, "cannot read " + arguments->file);
    return uti::kFileFailed;
  }
  if (!StoreAsNext(arguments->forum_folder, *message)) {
    uti::Complain(kProgram, "cannot store the message in " + arguments->forum_folder.string());
    return uti::kMessageBaseFailed;
  }
  return uti::kSuccess;
}
