/*
 * Stands between a run and the host's platform, letting reads through and turning writes, removals
 * and program runs into console lines. OpenForWriting hands out a DrySink, which counts bytes and
 * reports through Tell once the file would be complete. DeleteFile and RunChild keep what they
 * pretended in deleted_ and stand_in_path_, and OpenForReading and IsMissing consult these before
 * the host, so later steps of the run see the pretended state. Both opens clear own_failure_
 * first, so OpenFailureReason speaks for the latest open.
 */
#include "run/dry_run_platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "report/post_report_message.h"
#include "run/command_arguments.h"
#include "run/folder_part.h"

namespace xferview {

namespace {

// The last part of a path, "\" and "/" both separators.
std::string_view NameOf(std::string_view path) { return path.substr(FolderPartOf(path).size()); }

// A file's text as the console may show it: line ends as one "\n", and
// control bytes (an escape sequence from a log line among them) as "?".
std::string ShownText(std::string_view bytes) {
  std::string shown;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // A "\r" is dropped only right before "\n"; a lone one falls through and becomes "?". So
    // "a\r\nb" followed by an escape byte comes out as "a\nb?\n".
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    // The unsigned byte lets CP437 characters from 0x80 up pass unchanged; as a signed char they
    // would be negative and turn into "?". A tab lies below 0x20 and becomes "?" too.
    shown.push_back(byte == '\n' || byte >= 0x20 ? bytes[i] : '?');
  }
  if (!shown.empty() && shown.back() != '\n') shown.push_back('\n');
  return shown;
}

// What a dry run writes: nothing but the count of the bytes (and the bytes
// themselves of the report, to be shown), told when the file would be
// complete.
class DrySink final : public ByteSink {
 public:
  DrySink(DryRunPlatform& platform, std::string path, WriteMode mode, bool keep_text)
      : platform_(platform), path_(std::move(path)), mode_(mode), keep_text_(keep_text) {}

  void Write(std::string_view bytes) override {
    size_ += bytes.size();
    if (keep_text_) text_.append(bytes);
  }
  bool Flush() override { return true; }
  bool Finish() override {
    // A replacement takes effect only at Commit, so Finish stays silent for it. In the other modes
    // told_ keeps a Commit after Finish from telling the file twice.
    if (mode_ != WriteMode::kReplaceWhole) TellOnce();
    return true;
  }
  bool Commit() override {
    TellOnce();
    return true;
  }
  bool UndoCommit() override {
    platform_.Tell("the old " + path_ + " would be put back");
    return true;
  }
  bool SyncFolder() override { return true; }
  std::string FailureReason() const override { return ""; }

 private:
  void TellOnce() {
    if (told_) return;
    told_ = true;
    const std::string size = std::to_string(size_) + " bytes";
    if (mode_ == WriteMode::kAppend) {
      // After an entry of the error log, which leaves the console mid-line.
      platform_.WriteConsole("\n");
      platform_.Tell("would append " + size + " to " + path_);
    } else if (keep_text_) {
      platform_.Tell("would write " + path_ + " (" + size + "), the report:");
      platform_.WriteConsole(ShownText(text_));
    } else {
      platform_.Tell("would write " + path_ + " (" + size + ")");
    }
  }

  DryRunPlatform& platform_;
  std::string path_;
  WriteMode mode_;
  bool keep_text_;
  std::size_t size_ = 0;
  std::string text_;
  bool told_ = false;
};

// The bytes that a program not run would have written.
class StandInSource final : public ByteSource {
 public:
  explicit StandInSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    // at_ never passes the size, so the subtraction cannot wrap; once all bytes are handed out,
    // count and the result are 0.
    const std::size_t count = std::min(capacity, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

class NoLock final : public FileLock {};

// The highest message number of a forum without messages, as UTIHIGH.EXE
// writes it.
constexpr char kStandInHighNumber[] = "0\r\n";

}  // namespace

bool AsksForDryRun(int argc, const char* const* argv) {
  // The loop has no step of its own: it relies on ReadCommandArgument to move index on.
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    if (argument.kind == CommandArgument::Kind::kLongOption && argument.option->name == "--dry-run") return true;
  }
  return false;
}

void DryRunPlatform::Tell(const std::string& what) { WriteConsole("===> Dry run: " + what + "\n"); }

std::unique_ptr<ByteSource> DryRunPlatform::OpenForReading(const char* path, Links links) {
  own_failure_.clear();
  if (path == stand_in_path_) return std::make_unique<StandInSource>(kStandInHighNumber);
  if (deleted_.count(path) != 0) {
    own_failure_ = "No such file or directory";
    return nullptr;
  }
  return host_.OpenForReading(path, links);
}

std::unique_ptr<ByteSink> DryRunPlatform::OpenForWriting(const char* path, WriteMode mode, Links) {
  own_failure_.clear();
  const std::string folder(FolderPartOf(path));
  // Comparing the folder with itself asks the host whether it exists. A bare name has an empty
  // folder part and is looked up as ".": "H.CSV" asks for ".", "www/P.HTM" for "www/".
  if (!host_.IsSameFolder(folder.empty() ? "." : folder.c_str(), folder.empty() ? "." : folder.c_str())) {
    own_failure_ = "its folder does not exist";
    return nullptr;
  }
  return std::make_unique<DrySink>(*this, path, mode, NameOf(path) == kMessageFileName);
}

std::string DryRunPlatform::OpenFailureReason() {
  return own_failure_.empty() ? host_.OpenFailureReason() : own_failure_;
}

bool DryRunPlatform::DeleteFile(const char* path) {
  if (path == stand_in_path_) {
    stand_in_path_.clear();
    return true;
  }
  // Removing a path twice, or one that is not there, tells nothing and still counts as success.
  if (deleted_.count(path) == 0 && !host_.IsMissing(path)) {
    Tell(std::string("would delete ") + path);
    deleted_.insert(path);
  }
  return true;
}

bool DryRunPlatform::IsMissing(const char* path) {
  if (path == stand_in_path_) return false;
  return deleted_.count(path) != 0 || host_.IsMissing(path);
}

std::unique_ptr<FileLock> DryRunPlatform::TakeLock(const char*, const std::function<void()>&, int) {
  return std::make_unique<NoLock>();
}

std::unique_ptr<CommitRecord> DryRunPlatform::RecordCommit(const std::vector<ByteSink*>&) {
  return std::make_unique<CommitRecord>();
}

int DryRunPlatform::RunChild(const char* program, const char* const* arguments) {
  std::string command = program;
  // arguments[0] is skipped because the command already begins with the program, and a null
  // pointer ends the list. UTIHIGH.EXE with "12" and "/bbs/UTIHIGH.NUM" is told as "UTIHIGH.EXE 12
  // /bbs/UTIHIGH.NUM".
  for (const char* const* argument = arguments + 1; *argument != nullptr; ++argument) {
    command.append(" ").append(*argument);
  }
  // arguments[1] must be tested before arguments[2]: a null there ends the list, and the next
  // element would lie beyond it.
  if (std::strcmp(program, kUtiHighProgram) == 0 && arguments[1] != nullptr && arguments[2] != nullptr) {
    stand_in_path_ = arguments[2];
    deleted_.erase(stand_in_path_);
    Tell("not run: " + command + "; the forum's highest message number is taken as 0");
  } else {
    Tell("not run: " + command);
  }
  return 0;
}

}  // namespace xferview
