// A stand-in for both UTI programs in the whole runs under wine, which tells
// the arguments it was given: it appends its first argument (the forum)
// between brackets to ARGUMENTS.TXT in the current directory, and as
// UTIHIGH.EXE writes the high number 0 into the file of its second argument,
// so that the run goes on to UTIIMPRT.EXE.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  std::FILE* told = std::fopen("ARGUMENTS.TXT", "ab");
  if (told == nullptr) return 2;
  const bool written = std::fprintf(told, "[%s]\n", argv[1]) > 0;
  if (std::fclose(told) != 0 || !written) return 2;
  if (std::strstr(argv[0], "UTIHIGH") == nullptr) return 0;
  std::FILE* high = std::fopen(argv[2], "wb");
  if (high == nullptr) return 2;
  const bool high_written = std::fputs("0\r\n", high) >= 0;
  return std::fclose(high) == 0 && high_written ? 0 : 2;
}
