// UTIHIGH FORUM FILE: writes the highest message number of FORUM (0 for a
// forum without messages) as the first line of FILE, a DOS text line.
#include <fstream>

#include "message_base.h"

int main(int argc, char** argv) {
  constexpr const char* kProgram = "UTIHIGH";
  const auto arguments = uti::TakeArguments(kProgram, argc, argv);
  if (!arguments) return uti::kBadArguments;
  const auto highest = uti::HighestMessageNumber(arguments->forum_folder);
  if (!highest) {
    uti::Complain(kProgram, "cannot read the forum folder " + arguments->forum_folder.string());
    return uti::kMessageBaseFailed;
  }
  std::ofstream out(arguments->file, std::ios::binary | std::ios::trunc);
  out << *highest << "\r\n";
  out.close();
  if (!out) {
    uti::Complain(kProgram, "cannot write " + arguments->file);
    return uti::kFileFailed;
  }
  return uti::kSuccess;
}
