#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>

namespace xferview {

namespace {

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string content) : content_(std::move(content)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    // Small reads, so that lines cross buffer boundaries in the tests.
    const std::size_t take = std::min({capacity, content_.size() - offset_, std::size_t{7}});
    std::memcpy(buffer, content_.data() + offset_, take);
    offset_ += take;
    return static_cast<std::ptrdiff_t>(take);
  }

 private:
  std::string content_;
  std::size_t offset_ = 0;
};

class MapSink final : public ByteSink {
 public:
  MapSink(FakePlatform& platform, std::string path, bool replace_whole)
      : platform_(platform), path_(std::move(path)), replace_whole_(replace_whole) {}
  void Write(std::string_view bytes) override {
    if (replace_whole_) {
      pending_.append(bytes);
    } else {
      platform_.files[path_].append(bytes);
    }
  }
  void Flush() override {}
  void Commit() override {
    if (replace_whole_) platform_.files[path_] = pending_;
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  bool replace_whole_;
  std::string pending_;
};

}  // namespace

Key FakePlatform::ReadKey() {
  ++keys_read;
  if (keys.empty()) return Key::kEscape;
  const Key key = keys.front();
  keys.pop_front();
  return key;
}

std::unique_ptr<ByteSource> FakePlatform::OpenForReading(const char* path) {
  const auto file = files.find(path);
  if (file == files.end()) return nullptr;
  return std::make_unique<StringSource>(file->second);
}

std::unique_ptr<ByteSink> FakePlatform::OpenForWriting(const char* path, WriteMode mode) {
  if (unwritable.count(path) != 0) return nullptr;
  if (mode == WriteMode::kTruncate) files[path].clear();
  if (mode == WriteMode::kAppend) files[path];
  return std::make_unique<MapSink>(*this, path, mode == WriteMode::kReplaceWhole);
}

bool FakePlatform::DeleteFile(const char* path) {
  if (undeletable.count(path) != 0) return false;
  return files.erase(path) != 0;
}

int FakePlatform::RunChild(const char* program, const char* const* arguments) {
  ChildRun run{program, {}};
  for (const char* const* argument = arguments; *argument != nullptr; ++argument) {
    run.arguments.emplace_back(*argument);
  }
  child_runs.push_back(run);
  const auto script = children.find(program);
  if (script == children.end()) return kChildNotStarted;
  return script->second(*this, run);
}

}  // namespace xferview
