// A stand-in for both UTI programs in the whole runs under wine, which tells
// the arguments it was given: it appends its first argument (the forum)
// between brackets to ARGUMENTS.TXT in the current directory, and as
// UTIHIGH.EXE writes the high number 0 into the file of its second argument,
// so that the run goes on to UTIIMPRT.EXE.
//
// A few forums make it end otherwise, as a board's program may: "wait"
// waits a minute (for the time limit), "ctlc" ends as Ctrl-C ends a
// program, "crsh" as an access violation does, and "7" exits with 7.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kWaitMilliseconds = 60000;
constexpr UINT kStatusControlCExit = 0xC000013A;
constexpr UINT kStatusAccessViolation = 0xC0000005;

bool Tell(const char* forum) {
  std::FILE* told = std::fopen("ARGUMENTS.TXT", "ab");
  if (told == nullptr) return false;
  const bool written = std::fprintf(told, "[%s]\n", forum) > 0;
  return std::fclose(told) == 0 && written;
}

bool WriteHighNumber(const char* path) {
  std::FILE* high = std::fopen(path, "wb");
  if (high == nullptr) return false;
  const bool written = std::fputs("0\r\n", high) >= 0;
  return std::fclose(high) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !Tell(argv[1])) return 2;
  const char* forum = argv[1];
  if (std::strcmp(forum, "wait") == 0) Sleep(kWaitMilliseconds);
  if (std::strcmp(forum, "ctlc") == 0) ExitProcess(kStatusControlCExit);
  if (std::strcmp(forum, "crsh") == 0) ExitProcess(kStatusAccessViolation);
  if (std::strcmp(forum, "7") == 0) return 7;
  if (std::strstr(argv[0], "UTIHIGH") == nullptr) return 0;
  return WriteHighNumber(argv[2]) ? 0 : 2;
}
