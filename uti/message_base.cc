/*
 * Turns a command line into a forum folder and a file name, and maps between message numbers and
 * file names in that folder. TakeArguments checks the forum text before it becomes part of a path.
 * HighestMessageNumber scans the folder afresh on each call, so no counter is stored. Both return
 * an empty optional on failure, but only TakeArguments prints the reason.
 */
#include "message_base.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <system_error>

namespace uti {

namespace {

constexpr std::string_view kMessageExtension = ".MSG";
// Nine digits keep every forum and message number far inside long long.
constexpr std::size_t kMaxDigits = 9;
// Eighteen digits still fit in long long, so std::stoll cannot throw on a longer file name.
constexpr std::size_t kMaxMessageDigits = 18;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::filesystem::path MessageBaseFolder() {
  const char* named = std::getenv("UTI_MESSAGE_BASE");
  return named != nullptr && named[0] != '\0' ? std::filesystem::path(named) : std::filesystem::path("MSGBASE");
}

// The message number that a file name in a forum folder stands for, or 0
// when the file is not a message.
long long MessageNumberOf(const std::string& file_name) {
  const std::string_view name(file_name);
  // The match is case-sensitive and needs a character before the extension: "12.MSG" goes on to
  // give 12, "12.msg" and ".MSG" give 0.
  if (name.size() <= kMessageExtension.size() || !name.ends_with(kMessageExtension)) return 0;
  const std::string_view digits = name.substr(0, name.size() - kMessageExtension.size());
  if (!AllDigits(digits) || digits.size() > kMaxMessageDigits) return 0;
  return std::stoll(std::string(digits));
}

}  // namespace

std::optional<Arguments> TakeArguments(const char* program, int argc, char** argv) {
  if (argc != 3) {
    Complain(program, "usage: " + std::string(program) + ".EXE FORUM FILE");
    return std::nullopt;
  }
  const std::string_view forum(argv[1]);
  if (!AllDigits(forum) || forum.size() > kMaxDigits) {
    Complain(program, "the forum must be a plain number of 1 to 9 digits, not \"" + std::string(forum) + "\"");
    return std::nullopt;
  }
  return Arguments{MessageBaseFolder() / std::to_string(std::stoll(std::string(forum))), argv[2]};
}

std::optional<long long> HighestMessageNumber(const std::filesystem::path& forum_folder) {
  std::error_code error;
  if (!std::filesystem::exists(forum_folder, error)) {
    // exists() returns false for a failed check too; only the error code tells that from a missing
    // folder.
    if (error) return std::nullopt;
    return 0;  // a forum without messages has no folder yet
  }
  long long highest = 0;
  for (std::filesystem::directory_iterator entry(forum_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const long long number = MessageNumberOf(entry->path().filename().string());
    if (number > highest) highest = number;
  }
  // A failed step also ends the loop, and the maximum so far could then be too low.
  if (error) return std::nullopt;
  return highest;
}

std::filesystem::path MessagePath(const std::filesystem::path& forum_folder, long long number) {
  return forum_folder / (std::to_string(number) + std::string(kMessageExtension));
}

void Complain(const char* program, const std::string& what) { std::cerr << program << ": " << what << '\n'; }

}  // namespace uti
