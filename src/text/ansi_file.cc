#include "text/ansi_file.h"

namespace xferview {

namespace {

constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kSauceSize = 128;
constexpr std::string_view kCommentId = "COMNT";
constexpr std::size_t kCommentLineSize = 64;
// Offsets in the record.
constexpr std::size_t kDataTypeAt = 94;
constexpr std::size_t kFileTypeAt = 95;
constexpr std::size_t kFirstInfoAt = 96;  // 16 bits, low byte first
constexpr std::size_t kCommentCountAt = 104;
// A character screen (data type 1) of plain text, ANSI or ANSI animation
// (file types 0 to 2) gives its width in the first info field.
constexpr unsigned char kCharacterData = 1;
constexpr unsigned char kLastTypeWithWidth = 2;
constexpr char kCtrlZ = '\x1a';

unsigned char ByteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

AnsiFile SplitAnsiFile(std::string_view bytes) {
  AnsiFile file;
  if (bytes.size() >= kSauceSize && bytes.substr(bytes.size() - kSauceSize).starts_with(kSauceId)) {
    const std::string_view record = bytes.substr(bytes.size() - kSauceSize);
    bytes.remove_suffix(kSauceSize);
    if (ByteAt(record, kDataTypeAt) == kCharacterData && ByteAt(record, kFileTypeAt) <= kLastTypeWithWidth) {
      file.sauce_columns = ByteAt(record, kFirstInfoAt) | ByteAt(record, kFirstInfoAt + 1) << 8;
    }
    // A comment block that is not where its count says is left to the
    // Ctrl-Z in front of it, which ends the screen all the same.
    const std::size_t comments = kCommentId.size() + kCommentLineSize * ByteAt(record, kCommentCountAt);
    if (comments > kCommentId.size() && bytes.size() >= comments &&
        bytes.substr(bytes.size() - comments).starts_with(kCommentId)) {
      bytes.remove_suffix(comments);
    }
  }
  file.screen = bytes.substr(0, bytes.find(kCtrlZ));
  return file;
}

}  // namespace xferview
