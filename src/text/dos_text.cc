#include "text/dos_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xferview {

namespace {

constexpr std::size_t kMaxText = TextLine::kMaxText;

bool search_in_buffer_allowed = true;

// A text that holds a CR or an LF may read otherwise in a line than in the
// file (CR LF reads as '\n'); an empty text is in every line. Neither is
// sought in the buffer.
bool SoughtInBuffer(std::string_view text) {
  if (!search_in_buffer_allowed) return false;
  for (const char c : text) {
    // A Ctrl-Z ends the file, so no line holds it; the search of the
    // buffer looks for it on its own.
    if (c == '\r' || c == '\n' || c == kCtrlZ) return false;
  }
  return !text.empty();
}

// The last LF in [begin, end), or nullptr.
char* FindLastNewline(char* begin, char* end) {
  for (char* at = end; at != begin; --at) {
    if (at[-1] == '\n') return at - 1;
  }
  return nullptr;
}

#if defined(__SSE2__)
// The first LF in [begin, begin + size), or nullptr: sixteen bytes at a
// time, since lines are short and a library call per line costs more than
// the search. Loads stay inside the range.
char* FindNewline(char* begin, std::size_t size) {
  const __m128i line_end = _mm_set1_epi8('\n');
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    const auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(line_end, _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at)))));
    if (found != 0) return begin + at + __builtin_ctz(found);
  }
  if (at == size) return nullptr;
  if (size >= 16) {
    // The last sixteen bytes, of which those before `at` are searched.
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                           line_end, _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + size - 16))))) >>
                       (at + 16 - size);
    return found != 0 ? begin + at + __builtin_ctz(found) : nullptr;
  }
  return static_cast<char*>(std::memchr(begin + at, '\n', size - at));
}
#else
char* FindNewline(char* begin, std::size_t size) { return static_cast<char*>(std::memchr(begin, '\n', size)); }
#endif

}  // namespace

void AllowSearchInBuffer(bool allow) { search_in_buffer_allowed = allow; }

DosTextReader::DosTextReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      storage_(std::make_unique_for_overwrite<Storage>()),
      begin_(block()),
      end_(block()),
      read_end_(block()) {}

bool DosTextReader::ReadMore(std::size_t wanted) {
  if (end_ == read_end_) {
    if (ended_) return false;
    const std::ptrdiff_t got = intake_ == Intake::kCopied ? ReadIntoBlock() : TakeLentBlock();
    if (got <= 0) {
      ended_ = true;
      failed_ = got == kReadFailed;
      read_end_ = end_;
      return false;
    }
  }
  TakeSearched(wanted);
  return true;
}

std::ptrdiff_t DosTextReader::ReadIntoBlock() {
  const std::size_t in_hand = static_cast<std::size_t>(end_ - begin_);
  if (static_cast<std::size_t>(block_end() - end_) < kPageSize) {
    // The block is (nearly) full: the bytes in hand, less than a piece,
    // go in front of it, and the next read fills it from its start.
    std::memmove(block() - in_hand, begin_, in_hand);
    begin_ = block() - in_hand;
    end_ = block();
  }
  const std::ptrdiff_t got = source_->Read(end_, static_cast<std::size_t>(block_end() - end_));
  if (got > 0) read_end_ = end_ + got;
  return got;
}

std::ptrdiff_t DosTextReader::TakeLentBlock() {
  // The bytes in hand, less than a piece, are kept in the reader's own
  // page first, since the block they are in goes back to the source now.
  const std::size_t in_hand = static_cast<std::size_t>(end_ - begin_);
  char* const kept = block() - in_hand;
  std::memmove(kept, begin_, in_hand);
  begin_ = kept;
  end_ = block();
  read_end_ = block();
  searched_from_ = nullptr;
  const std::optional<LentBytes> lent = source_->Lend();
  if (!lent.has_value()) {
    intake_ = Intake::kCopied;
    return ReadIntoBlock();
  }
  intake_ = Intake::kLent;
  if (lent->size <= 0) return lent->size;
  // They go in front of the new block, so that their line lies in one stretch.
  begin_ = lent->bytes - in_hand;
  std::memcpy(begin_, kept, in_hand);
  end_ = lent->bytes;
  read_end_ = lent->bytes + lent->size;
  return lent->size;
}

void DosTextReader::TakeSearched(std::size_t wanted) {
  char* const to = static_cast<std::size_t>(read_end_ - end_) > wanted ? end_ + wanted : read_end_;
  // The file ends at a Ctrl-Z.
  char* const ctrl_z = static_cast<char*>(std::memchr(end_, kCtrlZ, static_cast<std::size_t>(to - end_)));
  if (ctrl_z != nullptr) {
    ended_ = true;
    end_ = ctrl_z;
    read_end_ = ctrl_z;
  } else {
    end_ = to;
  }
  searched_from_ = nullptr;  // a text may now go on past the old end
}

void DosTextReader::HandOut(LineView& line, std::size_t length, char* next) {
  line.chars = begin_;
  line.length = length;
  begin_ = next;
}

bool DosTextReader::HandOutRest(LineView& line) {
  const std::size_t in_hand = static_cast<std::size_t>(end_ - begin_);
  if (failed_ || in_hand == 0) {
    // Half a line is no line: after a read error the rest is dropped.
    HandOut(line, 0, end_);
    return false;
  }
  HandOut(line, std::min(in_hand, kMaxText), begin_ + std::min(in_hand, kMaxText));
  return true;
}

bool DosTextReader::ReadLine(LineView& line) {
  for (;;) {
    const std::size_t in_hand = static_cast<std::size_t>(end_ - begin_);
    char* const line_end = FindNewline(begin_, std::min(in_hand, kPieceBytes));
    if (line_end != nullptr) {
      char* const text_end = line_end > begin_ && line_end[-1] == kCarriageReturn ? line_end - 1 : line_end;
      if (static_cast<std::size_t>(text_end - begin_) <= kMaxText) {
        const std::size_t length = static_cast<std::size_t>(text_end + 1 - begin_);
        // A lent block may be the file's cache itself, mapped: a write
        // there, even of the byte that stands there, would copy its page
        // and map the rest of it anew. A line that ends in LF alone is
        // handed out where it is; one that ends in CR LF reads as '\n' in
        // the reader's own block, or from a copy of a lent one.
        if (text_end == line_end || intake_ != Intake::kLent) {
          if (text_end != line_end) *text_end = '\n';
          HandOut(line, length, line_end + 1);
          return true;
        }
        std::memcpy(line_copy_, begin_, length - 1);
        line_copy_[length - 1] = '\n';
        line.chars = line_copy_;
        line.length = length;
        begin_ = line_end + 1;
        return true;
      }
      // 128 characters: a full piece, and the line goes on.
      HandOut(line, kMaxText, begin_ + kMaxText);
      return true;
    }
    // No line end in reach: a full piece, once the character after it is
    // known not to be a CR that begins the line end, which then belongs to
    // the piece (a line of exactly 127 characters is one line).
    if (in_hand >= kPieceBytes || (in_hand > kMaxText && begin_[kMaxText] != kCarriageReturn)) {
      HandOut(line, kMaxText, begin_ + kMaxText);
      return true;
    }
    if (!ReadMore(kLineStep)) return HandOutRest(line);
  }
}

bool DosTextReader::ReadLine(TextLine& line) {
  LineView view;
  const bool read = ReadLine(view);
  line.length = view.length;
  if (view.length > 0) std::memcpy(line.chars, view.chars, view.length);
  line.chars[line.length] = '\0';
  return read;
}

void DosTextReader::PassOverLinesInHand() {
  char* const last_line_end = FindLastNewline(begin_, end_);
  if (last_line_end != nullptr) begin_ = last_line_end + 1;
  // The pieces of the last line that are decided; less than a piece stays.
  while (static_cast<std::size_t>(end_ - begin_) >= kPieceBytes) begin_ += kMaxText;
}

char* DosTextReader::PieceStartOf(char* at) const {
  char* const line_end = FindLastNewline(begin_, at);
  char* const line_start = line_end == nullptr ? begin_ : line_end + 1;
  return line_start + static_cast<std::size_t>(at - line_start) / kMaxText * kMaxText;
}

bool DosTextReader::ReadLineHolding(std::string_view text, LineView& line) {
  if (!SoughtInBuffer(text)) {
    while (ReadLine(line)) {
      if (line.View().find(text) != std::string_view::npos) return true;
    }
    return false;
  }
  for (;;) {
    // The text, or a Ctrl-Z that ends the file before it, in one pass over
    // all the bytes read; those before end_ hold no Ctrl-Z.
    char* const found = const_cast<char*>(FindTextOrByte(begin_, read_end_, text, kCtrlZ));
    if (found == nullptr) {
      // A text cut off by the end of the bytes read is found in the last
      // line once more bytes come.
      TakeWithoutCtrlZ(read_end_);
      PassOverLinesInHand();
      if (ReadMore(0)) continue;
      HandOut(line, 0, end_);  // nothing up to the end holds it
      return false;
    }
    if (*found == kCtrlZ) {
      // The file ends there: the bytes before it are searched again.
      TakeSearched(static_cast<std::size_t>(found + 1 - end_));
      continue;
    }
    TakeWithoutCtrlZ(found + text.size());
    char* const piece = PieceStartOf(found);
    if (found + text.size() > piece + kMaxText) {
      // Split over two pieces, so in neither: the search goes on with the
      // next piece.
      begin_ = piece + kMaxText;
      continue;
    }
    begin_ = piece;
    return ReadLine(line);
  }
}

void DosTextReader::TakeWithoutCtrlZ(char* to) {
  if (to <= end_) return;
  end_ = to;
  searched_from_ = nullptr;
}

const char* DosTextReader::NextPlaceOf(std::string_view text, const char* from) {
  if (searched_from_ == nullptr || searched_from_ > from || found_at_ < from ||
      std::string_view(sought_, sought_size_) != text) {
    // The first place at or after `from`; later calls from further on ask
    // for no new search until they pass that place.
    const char* const found = FindText(from, end_, text);
    found_at_ = found == nullptr ? end_ : found;
    searched_from_ = from;
    text.copy(sought_, text.size());
    sought_size_ = text.size();
  }
  return found_at_;
}

bool DosTextReader::LineHolds(const LineView& line, std::string_view text) {
  if (!SoughtInBuffer(text) || text.size() > sizeof sought_ || line.chars == line_copy_) {
    return line.View().find(text) != std::string_view::npos;
  }
  return NextPlaceOf(text, line.chars) + text.size() <= line.chars + line.length;
}

std::size_t DosTextReader::PassOverRecordsWithout(std::string_view text, RecordPlace& place) {
  if (!SoughtInBuffer(text)) return 0;
  std::size_t lines = 0;
  // The pass looks for a Ctrl-Z itself, in the bytes read but not yet
  // searched, and stops before the line that holds one.
  begin_ = const_cast<char*>(PassOverRecordLines(begin_, read_end_, text, place, lines));
  if (begin_ > end_) {
    end_ = begin_;
    searched_from_ = nullptr;
  }
  return lines;
}

}  // namespace xferview
