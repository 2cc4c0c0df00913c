// The stand-in message base of the UTI programs: plain files, one folder per
// forum, one file per message.
//
//   <base>/<forum>/<number>.MSG
//
// <base> is the folder that the environment variable UTI_MESSAGE_BASE names,
// or MSGBASE in the current directory when it is unset or empty. <forum> is
// the forum number in plain decimal without leading zeros (forum "012" is the
// folder 12). <number> is the message number, from 1 on, in plain decimal;
// the file holds the message file that UTIIMPRT was given, byte for byte.
// Files of any other name in a forum folder are not messages and are left
// alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace uti {

// The exit statuses of both programs.
enum ExitStatus : int {
  kSuccess = 0,
  kBadArguments = 1,       // not two arguments, or a forum that is not a plain number
  kFileFailed = 2,         // the file named on the command line cannot be read or written
  kMessageBaseFailed = 3,  // the message base cannot be read or written
};

// The two arguments of both programs: FORUM FILE.
struct Arguments {
  std::filesystem::path forum_folder;
  std::string file;
};

// Takes FORUM and FILE from the command line of `program`. A forum number
// is 1 to 9 decimal digits and nothing else: no sign, blank, path separator
// or "..", so it can only ever name a folder directly inside the base.
// Prints what is wrong to standard error and gives nothing when they do not
// fit.
std::optional<Arguments> TakeArguments(const char* program, int argc, char** argv);

// The highest message number in a forum folder: 0 when the folder is missing
// or holds no message. Nothing when the folder cannot be read.
std::optional<long long> HighestMessageNumber(const std::filesystem::path& forum_folder);

// The file of message `number` in a forum folder.
std::filesystem::path MessagePath(const std::filesystem::path& forum_folder, long long number);

// Prints "<program>: <what>" to standard error.
void Complain(const char* program, const std::string& what);

}  // namespace uti
