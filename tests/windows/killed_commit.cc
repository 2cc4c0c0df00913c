// A commit of two news files that ends before it is done, for the whole
// runs under wine (run-under-wine.sh): it writes the files NEWS and COLOURS
// whole as the run writes its news files (replacements, through the
// platform of the program), with the bytes of the files TODAY-NEWS and
// TODAY-COLOURS, records their commit, and then, by its first argument:
//
//   before   ends the process before the first move;
//   between  moves NEWS in and ends the process before COLOURS;
//   hold     moves NEWS in, makes the file HOLDING and waits, its record
//            held, until the file GO appears (10 seconds at most); then
//            moves COLOURS in and ends the commit as a run does.
//
// The process is ended by TerminateProcess, as a kill ends a run: nothing
// of it is cleaned up. Exit status 0 for a hold that ended well, 2 for a
// failure.
//
//   killed_commit MODE NEWS COLOURS TODAY-NEWS TODAY-COLOURS
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_platform.h"

namespace {

constexpr UINT kKilledStatus = 9;
constexpr int kHoldTenths = 100;

bool ReadWhole(const char* path, std::string& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char piece[4096];
  std::size_t got = 0;
  while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.append(piece, got);
  const bool read = std::ferror(file) == 0;
  return std::fclose(file) == 0 && read;
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool Make(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  return file != nullptr && std::fclose(file) == 0;
}

[[noreturn]] void Killed() {
  TerminateProcess(GetCurrentProcess(), kKilledStatus);
  ExitProcess(kKilledStatus);
}

int Fail(const char* what) {
  std::fprintf(stderr, "killed_commit: %s\n", what);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Fail("killed_commit MODE NEWS COLOURS TODAY-NEWS TODAY-COLOURS");
  const std::string mode = argv[1];
  if (mode != "before" && mode != "between" && mode != "hold") return Fail("the mode is before, between or hold");
  std::unique_ptr<xferview::HostPlatform> platform = xferview::MakeHostPlatform();
  std::vector<std::unique_ptr<xferview::ByteSink>> files;
  for (int file = 0; file < 2; ++file) {
    std::string bytes;
    if (!ReadWhole(argv[4 + file], bytes)) return Fail("today's file cannot be read");
    files.push_back(platform->OpenForWriting(argv[2 + file], xferview::WriteMode::kReplaceWhole));
    if (files.back() == nullptr) return Fail(platform->OpenFailureReason().c_str());
    files.back()->Write(bytes);
    if (!files.back()->Finish()) return Fail(files.back()->FailureReason().c_str());
  }
  const std::unique_ptr<xferview::CommitRecord> record = platform->RecordCommit({files[0].get(), files[1].get()});
  if (record == nullptr) return Fail(platform->OpenFailureReason().c_str());
  if (mode == "before") Killed();
  if (!files[0]->Commit()) return Fail(files[0]->FailureReason().c_str());
  if (mode == "between") Killed();
  if (!Make("HOLDING")) return Fail("HOLDING cannot be made");
  for (int tenths = 0; tenths < kHoldTenths && !Exists("GO"); ++tenths) Sleep(100);
  if (!files[1]->Commit()) return Fail(files[1]->FailureReason().c_str());
  if (!files[0]->SyncFolder() || !files[1]->SyncFolder()) return Fail("the folder cannot be synced");
  return 0;
}
