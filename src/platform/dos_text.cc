#include "platform/dos_text.h"

#include <utility>

namespace xferview {

DosTextReader::DosTextReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

int DosTextReader::NextByte() {
  if (ended_) return -1;
  if (begin_ == end_) {
    begin_ = 0;
    const std::ptrdiff_t got = source_->Read(buffer_, sizeof buffer_);
    if (got <= 0) {
      ended_ = true;
      failed_ = got == kReadFailed;
      end_ = 0;
      return -1;
    }
    end_ = static_cast<std::size_t>(got);
  }
  const auto byte = static_cast<unsigned char>(buffer_[begin_++]);
  if (byte == static_cast<unsigned char>(kCtrlZ)) {
    ended_ = true;
    return -1;
  }
  return byte;
}

int DosTextReader::NextChar() {
  int byte;
  if (pending_ >= 0) {
    byte = pending_;
    pending_ = -1;
  } else {
    byte = NextByte();
  }
  if (byte != kCarriageReturn) return byte;
  const int next = NextByte();
  if (next == '\n') return '\n';
  pending_ = next;  // a lone CR is an ordinary character
  return byte;
}

void DosTextReader::CopyPlainBytes(TextLine& line) {
  if (ended_ || pending_ >= 0 || unread_ >= 0) return;
  std::size_t at = begin_;
  std::size_t length = line.length;
  while (at < end_ && length < TextLine::kMaxText) {
    const char c = buffer_[at];
    if (c == '\n' || c == kCarriageReturn || c == kCtrlZ) break;
    line.chars[length++] = c;
    ++at;
  }
  begin_ = at;
  line.length = length;
}

bool DosTextReader::ReadLine(TextLine& line) {
  line.length = 0;
  for (;;) {
    CopyPlainBytes(line);
    int c = unread_;
    if (c >= 0) {
      unread_ = -1;
    } else {
      c = NextChar();
    }
    if (c < 0) {
      if (failed_) line.length = 0;  // half a line is no line
      break;
    }
    // A line end right after a full piece belongs to that piece: a line of
    // exactly 127 characters is one line, not a line and an empty one.
    if (line.length == TextLine::kMaxText && c != '\n') {
      unread_ = c;
      break;
    }
    line.chars[line.length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line.chars[line.length] = '\0';
  return line.length > 0;
}

}  // namespace xferview
