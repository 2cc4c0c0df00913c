/*
 * Stands in for the operating system in tests: opening a path hands out a source or sink that
 * works on the platform's own maps and keeps a reference to it, so the platform must outlive what
 * it hands out. A call typically notes itself in `calls`, lets ArriveAt throw the scripted signal,
 * then asks Faulty whether to fail, so the log shows attempts as well as successes. A replaced
 * file goes through Write, Finish and Commit; after that UndoCommit can put the old content back,
 * until SyncFolder gives it up.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

namespace xferview {

std::int64_t FakePlatform::UnixTimeOfLocal(const ClockReading& local) {
  using namespace std::chrono;
  const sys_days day{year{local.year} / local.month / local.day};
  // The day count is widened to 64 bits before it is multiplied. For January 3, 1994 at 14:30 it
  // is 8768 days: 757555200 + 50400 + 1800 = 757607400.
  return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + local.hour * 3600 + local.minute * 60;
}

namespace {

// Holds its own copy of the content, so writes or deletions after the open do not change what is
// read. Read and Lend advance the same offset_.
class StringSource final : public ByteSource {
 public:
  StringSource(FakePlatform& platform, std::string path, std::string content)
      : platform_(platform), path_(std::move(path)), content_(std::move(content)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    platform_.ArriveAt("read " + path_);
    // A faulty file fails after its first bytes, so that half a file was
    // taken in by then.
    if (offset_ > 0 && platform_.Faulty("read", path_)) return kReadFailed;
    // Small reads, so that lines cross buffer boundaries in the tests.
    const std::size_t take = std::min({capacity, content_.size() - offset_, std::size_t{7}});
    std::memcpy(buffer, content_.data() + offset_, take);
    offset_ += take;
    // 0 means the end: 10 bytes come as 7, 3 and then 0. An empty file gives 0 at once and never
    // reaches the "read" fault, which needs offset_ above 0.
    return static_cast<std::ptrdiff_t>(take);
  }
  // Each block lent in memory of its own, freed when the next is asked
  // for, so that the address sanitizer catches a reader that kept it.
  std::optional<LentBytes> Lend() override {
    if (platform_.lent_block_size == 0) return std::nullopt;
    platform_.ArriveAt("read " + path_);
    // Freed before the fault and end checks, so the previous block is gone even when no new one
    // follows.
    lent_.reset();
    if (offset_ > 0 && platform_.Faulty("read", path_)) return LentBytes{nullptr, kReadFailed};
    const std::size_t take = std::min(content_.size() - offset_, platform_.lent_block_size);
    if (take == 0) return LentBytes{nullptr, 0};
    // The allocation starts kRoomBefore bytes ahead of the address handed out, so those bytes
    // belong to the block too.
    lent_ = std::make_unique<char[]>(LentBytes::kRoomBefore + take);
    char* const bytes = lent_.get() + LentBytes::kRoomBefore;
    std::memcpy(bytes, content_.data() + offset_, take);
    offset_ += take;
    return LentBytes{bytes, static_cast<std::ptrdiff_t>(take)};
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  std::string content_;
  std::size_t offset_ = 0;
  std::unique_ptr<char[]> lent_;
};

// Two kinds of sink in one: kTruncate and kAppend write straight into `files`, while kReplaceWhole
// and kCreateNew gather bytes in pending_, which nobody sees in `files` before Commit.
class MapSink final : public ByteSink {
 public:
  MapSink(FakePlatform& platform, std::string path, WriteMode mode)
      : platform_(platform),
        path_(std::move(path)),
        replace_whole_(mode == WriteMode::kReplaceWhole || mode == WriteMode::kCreateNew),
        creates_new_(mode == WriteMode::kCreateNew) {}
  void Write(std::string_view bytes) override {
    if (platform_.Faulty("write", path_)) {
      // Stays set for the sink's life: Flush, Finish and Commit all report false from here on,
      // even if the fault is lifted later.
      failed_ = true;
    } else if (replace_whole_) {
      pending_.append(bytes);
    } else {
      platform_.files[path_].append(bytes);
    }
  }
  bool Flush() override { return !failed_; }
  bool Finish() override {
    if (finished_) return !failed_;
    platform_.calls.push_back("finish " + path_);
    // May throw before finished_ is set, so a later Finish runs in full again; once it is set,
    // repeated calls only return the first result.
    platform_.ArriveAt("finish " + path_);
    finished_ = true;
    if (platform_.Faulty("finish", path_)) failed_ = true;
    return !failed_;
  }
  bool Commit() override {
    // Only this Finish can throw Interrupted; the commit itself has no ArriveAt. Finishing all
    // sinks beforehand therefore keeps a signal from landing between two commits.
    if (!Finish()) return false;
    if (!replace_whole_ || committed_) return true;
    platform_.calls.push_back("commit " + path_);
    if (platform_.Faulty("commit", path_)) return false;
    if (creates_new_) {
      // The other program's file moves into `files` first, so the check below finds it and the
      // commit fails with its content intact. Extracting it makes it appear only once.
      if (const auto made = platform_.made_before_commit.extract(path_)) platform_.files[path_] = made.mapped();
      if (platform_.files.count(path_) != 0) {
        name_taken_ = true;
        return false;
      }
    }
    const auto old = platform_.files.find(path_);
    if (old != platform_.files.end()) old_ = old->second;
    // Copied rather than moved, so the sink can commit again after an undo.
    platform_.files[path_] = pending_;
    committed_ = true;
    return true;
  }
  bool UndoCommit() override {
    if (!committed_) return true;
    platform_.calls.push_back("undo " + path_);
    // Without old_dropped_, an undo after SyncFolder would find old_ empty and erase the file as
    // if the commit had made it new.
    if (platform_.Faulty("undo", path_) || old_dropped_) return false;
    if (old_) {
      platform_.files[path_] = *old_;
    } else {
      platform_.files.erase(path_);
    }
    committed_ = false;
    return true;
  }
  std::string FailureReason() const override {
    if (name_taken_) return "File exists";
    return failed_ ? platform_.failure_reason : std::string();
  }
  bool NameTaken() const override { return name_taken_; }
  // The path of a replacement; nullptr for any other sink.
  const std::string* ReplacedPath() const { return replace_whole_ && !creates_new_ ? &path_ : nullptr; }
  bool SyncFolder() override {
    if (!Commit()) return false;
    if (!replace_whole_) return true;
    platform_.calls.push_back("sync-folder " + path_);
    // The old file kept aside goes first, as on the systems: a commit can
    // then be undone only where it made a new file.
    if (old_) {
      old_.reset();
      old_dropped_ = true;
    }
    // Checked after the old content was dropped, so a replacement whose folder sync fails stays in
    // place and cannot be undone.
    return !platform_.Faulty("sync-folder", path_);
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  bool replace_whole_;  // written beside: replaced whole or made new
  bool creates_new_;
  std::string pending_;
  std::optional<std::string> old_;  // the file that a commit replaced
  bool old_dropped_ = false;        // and SyncFolder dropped
  bool failed_ = false;
  bool finished_ = false;
  bool committed_ = false;
  bool name_taken_ = false;
};

class NotedRecord final : public CommitRecord {
 public:
  NotedRecord(FakePlatform& platform, std::string path) : platform_(platform), path_(std::move(path)) {}
  // Logged on destruction, so a test can see whether the record outlived the commits it covers.
  ~NotedRecord() override { platform_.calls.push_back("end-record " + path_); }

 private:
  FakePlatform& platform_;
  std::string path_;
};

class HeldLock final : public FileLock {
 public:
  HeldLock(FakePlatform& platform, std::string path) : platform_(platform), path_(std::move(path)) {
    platform_.held_locks.insert(path_);
  }
  ~HeldLock() override { platform_.held_locks.erase(path_); }

 private:
  FakePlatform& platform_;
  std::string path_;
};

}  // namespace

void FakePlatform::ArriveAt(const std::string& call) {
  if (interrupt_signal == 0 || call != interrupt_at) return;
  const int signal_number = interrupt_signal;
  // Cleared before the throw, so calls made while the run unwinds are not interrupted again.
  interrupt_signal = 0;  // thrown once
  throw Interrupted{signal_number};
}

Key FakePlatform::ReadKey() {
  ++keys_read;
  // An interrupted read counts in keys_read but leaves the key in the queue.
  ArriveAt("key");
  if (keys.empty()) return Key::kEscape;
  const Key key = keys.front();
  keys.pop_front();
  return key;
}

std::unique_ptr<ByteSource> FakePlatform::OpenForReading(const char* path, Links links) {
  calls.push_back(std::string("open ") + path);
  ArriveAt(std::string("open ") + path);
  if (links == Links::kRefuse) opened_refusing_links.insert(path);
  const auto file = files.find(path);
  if (file == files.end() || Faulty("open", path)) return nullptr;
  return std::make_unique<StringSource>(*this, path, file->second);
}

std::unique_ptr<ByteSink> FakePlatform::OpenStandardOutput() {
  calls.push_back("open -");
  // Creates the entry if missing without clearing it, so a second open adds to earlier output.
  // kTruncate below only selects direct writing; the clearing is done in OpenForWriting.
  files["-"];
  return std::make_unique<MapSink>(*this, "-", WriteMode::kTruncate);
}

std::unique_ptr<ByteSink> FakePlatform::OpenForWriting(const char* path, WriteMode mode, Links links) {
  calls.push_back(std::string("open ") + path);
  ArriveAt(std::string("open ") + path);
  if (links == Links::kRefuse) opened_refusing_links.insert(path);
  if (Faulty("open", path)) return nullptr;
  // Reached only after the signal and fault checks, so a failed open keeps the old content. The
  // two modes written beside touch nothing here.
  if (mode == WriteMode::kTruncate) files[path].clear();
  if (mode == WriteMode::kAppend) files[path];
  return std::make_unique<MapSink>(*this, path, mode);
}

void FakePlatform::RemoveStaleReplacements(const char* path) { calls.push_back(std::string("remove-stale ") + path); }

std::unique_ptr<CommitRecord> FakePlatform::RecordCommit(const std::vector<ByteSink*>& sinks) {
  std::string first;
  for (const ByteSink* sink : sinks) {
    // Direct sinks and new files have no ReplacedPath and are passed over. If no replacement is
    // left, the name stays empty and a record is still made.
    const auto* file = dynamic_cast<const MapSink*>(sink);
    if (file != nullptr && file->ReplacedPath() != nullptr) {
      first = *file->ReplacedPath();
      break;
    }
  }
  calls.push_back("record-commit " + first);
  if (Faulty("record", first)) return nullptr;
  return std::make_unique<NotedRecord>(*this, first);
}

bool FakePlatform::FinishInterruptedCommit(const std::vector<const char*>& paths) {
  const std::string first = paths.empty() ? std::string() : paths.front();
  calls.push_back("finish-commit " + first);
  return !Faulty("finish-commit", first);
}

bool FakePlatform::DeleteFile(const char* path) {
  calls.push_back(std::string("delete ") + path);
  if (Faulty("delete", path)) return false;
  files.erase(path);
  return true;
}

bool FakePlatform::IsMissing(const char* path) {
  calls.push_back(std::string("look ") + path);
  return files.count(path) == 0 && folders.count(path) == 0 && !Faulty("open", path);
}

bool FakePlatform::IsSameFolder(const char* first, const char* second) {
  const auto first_folder = folders.find(first);
  const auto second_folder = folders.find(second);
  // Unknown paths never match, not even a path with itself.
  return first_folder != folders.end() && second_folder != folders.end() &&
         first_folder->second == second_folder->second;
}

const char* FakePlatform::ReadEnvironment(const char* name) {
  const auto variable = environment.find(name);
  // The pointer lies inside the map and lasts until that variable is changed or removed. A
  // variable set to nothing gives "", not nullptr.
  return variable == environment.end() ? nullptr : variable->second.c_str();
}

std::unique_ptr<FileLock> FakePlatform::TakeLock(const char* path, const std::function<void()>& on_wait,
                                                 int /*most_seconds*/) {
  calls.push_back(std::string("lock ") + path);
  ArriveAt(std::string("lock ") + path);
  if (Faulty("lock", path)) return nullptr;
  // The erase succeeds once, so on_wait runs once, before the path is in held_locks. No time
  // passes, so the wait never runs out.
  if (busy_locks.erase(path) != 0) on_wait();  // the other run ends while this one waits
  return std::make_unique<HeldLock>(*this, path);
}

int FakePlatform::TakeInterruption() {
  const int signal_number = pending_signal;
  pending_signal = 0;
  return signal_number;
}

int FakePlatform::RunChild(const char* program, const char* const* arguments) {
  ChildRun run{program, {}};
  for (const char* const* argument = arguments; *argument != nullptr; ++argument) {
    run.arguments.emplace_back(*argument);
  }
  // Recorded before the signal and the lookup, so interrupted and unknown programs show up too.
  // The script gets the local `run`, which stays valid if it starts children that make child_runs
  // grow.
  child_runs.push_back(run);
  ArriveAt(std::string("run ") + program);
  const auto script = children.find(program);
  if (script == children.end()) return kChildNotStarted;
  return script->second(*this, run);
}

}  // namespace xferview
