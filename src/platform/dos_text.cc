#include "platform/dos_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace xferview {

namespace {

constexpr std::size_t kMaxText = TextLine::kMaxText;

// A text that holds a CR or an LF may read otherwise in a line than in the
// file (CR LF reads as '\n'); an empty text is in every line. Neither is
// sought in the buffer.
bool SoughtInBuffer(std::string_view text) {
  for (const char c : text) {
    if (c == '\r' || c == '\n') return false;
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
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(line_end, _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + size - 16))))) >>
                       (at + 16 - size);
    return found != 0 ? begin + at + __builtin_ctz(found) : nullptr;
  }
  return static_cast<char*>(std::memchr(begin + at, '\n', size - at));
}
#else
char* FindNewline(char* begin, std::size_t size) { return static_cast<char*>(std::memchr(begin, '\n', size)); }
#endif

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

const bool kProcessorHasAvx2 = ProcessorHasAvx2();
#else
constexpr bool kProcessorHasAvx2 = false;
#endif

bool newer_instructions_allowed = true;

[[maybe_unused]] bool UseAvx2() { return newer_instructions_allowed && kProcessorHasAvx2; }

const char* FindTextByString(const char* begin, const char* end, std::string_view text) {
  const std::size_t at = std::string_view(begin, static_cast<std::size_t>(end - begin)).find(text);
  return at == std::string_view::npos ? nullptr : begin + at;
}

}  // namespace

void AllowNewerInstructions(bool allow) { newer_instructions_allowed = allow; }

#if defined(__SSE2__)
namespace {

// The first candidate place, bit i of `candidates` for at + i, that holds
// the whole text (of two characters or more), or nullptr.
const char* FirstWholeText(const char* at, unsigned candidates, std::string_view text) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* const start = at + __builtin_ctz(candidates);
    if (std::memcmp(start + 1, text.data() + 1, text.size() - 2) == 0) return start;
  }
  return nullptr;
}

// Sixteen places at a time, a place is a candidate when it holds the first
// character of the text and the place text.size() - 1 further on its last;
// only candidates are compared in full. Loads stay inside [begin, end).
const char* FindTextSse2(const char* begin, const char* end, std::string_view text) {
  const std::size_t size = text.size();
  if (size < 2 || static_cast<std::size_t>(end - begin) < size + 16) return FindTextByString(begin, end, text);
  const __m128i first = _mm_set1_epi8(text.front());
  const __m128i last = _mm_set1_epi8(text.back());
  const char* const last_start = end - size;  // the last place the text can start
  const char* at = begin;
  for (; at + 15 <= last_start; at += 16) {
    const __m128i firsts = _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    const __m128i lasts = _mm_cmpeq_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + size - 1)));
    const char* const found =
        FirstWholeText(at, static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(firsts, lasts))), text);
    if (found != nullptr) return found;
  }
  return FindTextByString(at, end, text);
}

#if defined(__x86_64__) || defined(__i386__)
// The same, thirty-two places at a time; the rest as above.
__attribute__((target("avx2"))) const char* FindTextAvx2(const char* begin, const char* end, std::string_view text) {
  const std::size_t size = text.size();
  if (size < 2 || static_cast<std::size_t>(end - begin) < size + 32) return FindTextSse2(begin, end, text);
  const __m256i first = _mm256_set1_epi8(text.front());
  const __m256i last = _mm256_set1_epi8(text.back());
  const char* const last_start = end - size;
  const char* at = begin;
  for (; at + 31 <= last_start; at += 32) {
    const __m256i firsts = _mm256_cmpeq_epi8(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
    const __m256i lasts =
        _mm256_cmpeq_epi8(last, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + size - 1)));
    const char* const found =
        FirstWholeText(at, static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(firsts, lasts))), text);
    if (found != nullptr) return found;
  }
  return FindTextSse2(at, end, text);
}
#else
const char* FindTextAvx2(const char* begin, const char* end, std::string_view text) {
  return FindTextSse2(begin, end, text);
}
#endif

}  // namespace

const char* FindText(const char* begin, const char* end, std::string_view text) {
  return UseAvx2() ? FindTextAvx2(begin, end, text) : FindTextSse2(begin, end, text);
}
#else
const char* FindText(const char* begin, const char* end, std::string_view text) {
  return FindTextByString(begin, end, text);
}
#endif

DosTextReader::DosTextReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), begin_(block()), end_(block()) {}

bool DosTextReader::ReadMore() {
  if (ended_) return false;
  const std::size_t in_hand = static_cast<std::size_t>(end_ - begin_);
  if (static_cast<std::size_t>(block_end() - end_) < kPageSize) {
    // The block is (nearly) full: the bytes in hand, less than a piece,
    // go in front of it, and the next read fills it from its start.
    std::memmove(block() - in_hand, begin_, in_hand);
    begin_ = block() - in_hand;
    end_ = block();
  }
  const std::ptrdiff_t got = source_->Read(end_, static_cast<std::size_t>(block_end() - end_));
  searched_from_ = nullptr;  // a text may now go on past the old end
  if (got <= 0) {
    ended_ = true;
    failed_ = got == kReadFailed;
    return false;
  }
  // One search for a Ctrl-Z per read: the file ends there.
  char* const ctrl_z = static_cast<char*>(std::memchr(end_, kCtrlZ, static_cast<std::size_t>(got)));
  if (ctrl_z != nullptr) {
    ended_ = true;
    end_ = ctrl_z;
  } else {
    end_ += got;
  }
  return true;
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
        *text_end = '\n';  // CR LF reads as '\n'
        HandOut(line, static_cast<std::size_t>(text_end + 1 - begin_), line_end + 1);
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
    if (!ReadMore()) return HandOutRest(line);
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
    char* const found = const_cast<char*>(FindText(begin_, end_, text));
    if (found == nullptr) {
      // A text cut off by the end of the bytes in hand is found in the
      // last line once more bytes come.
      PassOverLinesInHand();
      if (ReadMore()) continue;
      HandOut(line, 0, end_);  // nothing up to the end holds it
      return false;
    }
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
  if (!SoughtInBuffer(text) || text.size() > sizeof sought_) return line.View().find(text) != std::string_view::npos;
  return NextPlaceOf(text, line.chars) + text.size() <= line.chars + line.length;
}

#if defined(__SSE2__)
namespace {

// What a scan learns of 64 bytes at a time: the mask of their LFs, and
// whether the text may start at one of them, by its first and last
// characters. Reads up to text.size() - 1 bytes past the window.
struct WindowBits {
  std::uint64_t line_ends;
  bool may_hold_text;
};

struct Sse2Windows {
  explicit Sse2Windows(std::string_view text)
      : size(text.size()),
        line_end(_mm_set1_epi8('\n')),
        first(_mm_set1_epi8(text.front())),
        last(_mm_set1_epi8(text.back())) {}

  WindowBits BitsOf(const char* at) const {
    std::uint64_t ends = 0;
    __m128i candidates = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
      const char* const from = at + 16 * part;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 1));
      ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(line_end, bytes))))
              << (16 * part);
      candidates = _mm_or_si128(candidates,
                                _mm_and_si128(_mm_cmpeq_epi8(first, bytes), _mm_cmpeq_epi8(last, lasts)));
    }
    return {ends, _mm_movemask_epi8(candidates) != 0};
  }

  // The bits set, without a library call where the processor has no
  // instruction for it.
  static std::size_t Count(std::uint64_t bits) {
    bits -= bits >> 1 & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + (bits >> 2 & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
  }

  std::size_t size;
  __m128i line_end;
  __m128i first;
  __m128i last;
};

// The pass of DosTextReader::PassOverRecordsWithout over [begin, end),
// which adds the lines passed over to `lines_passed` and says where it
// stopped. Lines are counted by the masks of whole windows; only an empty
// line (LF LF or LF CR LF, a line end one or two places after another)
// is looked at on its own, as a first line is due there or not by the
// count of the lines before it. A window without an LF may hold part of a
// line longer than a piece, and a line where the text may stand is to be
// read: the pass ends before either line.
template <class Windows>
const char* PassOverRecordLines(const char* begin, const char* end, std::string_view text, RecordPlace& place,
                                std::size_t& lines_passed) {
  const Windows windows(text);
  const bool was_due = place.second_line_due;
  // Line ends by their offsets from `begin`; the one before it is at -1.
  std::size_t lines = 0;
  std::size_t skipped = 0;  // empty lines passed over where a first line was due
  std::ptrdiff_t last_skipped_end = place.empty_line_passed ? -1 : -2;
  // Every line but a skipped one turns whether a second line is due.
  const auto second_line_due = [was_due, &skipped](std::size_t lines_before) {
    return was_due != (((lines_before - skipped) & 1) != 0);
  };
  // The empty lines among the line ends of a window, `previous` those of
  // the window before.
  const auto take_empty_lines = [&](const char* window, std::uint64_t previous, std::uint64_t ends) {
    const std::uint64_t one_after = ends << 1 | previous >> 63;  // an LF one place before
    const std::uint64_t two_after = ends << 2 | previous >> 62;  // an LF two places before
    for (std::uint64_t close = ends & (one_after | two_after); close != 0; close &= close - 1) {
      const int at = __builtin_ctzll(close);
      const bool after_line_end = (one_after >> at & 1) != 0;
      if (!after_line_end && window[at - 1] != kCarriageReturn) continue;  // one character, not empty
      const std::ptrdiff_t line_end = window - begin + at;
      const bool due = second_line_due(lines + Windows::Count(ends & ((std::uint64_t{1} << at) - 1)));
      // The empty line right after a skipped one is taken as a first line.
      const bool after_skipped = last_skipped_end == line_end - (after_line_end ? 1 : 2);
      if (!due && !after_skipped) {
        ++skipped;
        last_skipped_end = line_end;
      }
    }
    lines += Windows::Count(ends);
  };
  const auto stop_at = [&](const char* line_start) {
    place.second_line_due = second_line_due(lines);
    place.empty_line_passed = last_skipped_end == line_start - begin - 1;
    lines_passed += lines;
    return line_start;
  };
  // The line ends of the window before; at first as if an LF stood just
  // before `begin`, where a line starts.
  std::uint64_t previous = std::uint64_t{1} << 63;
  const char* window = begin;
  for (; static_cast<std::size_t>(end - window) >= 63 + text.size(); window += 64) {
    const WindowBits bits = windows.BitsOf(window);
    const std::uint64_t ends = bits.line_ends;
    if (ends == 0) break;
    if (bits.may_hold_text) {
      const char* const found = FindText(window, window + 63 + text.size(), text);
      if (found != nullptr) {
        // The lines before the one that holds the text are passed over.
        const std::uint64_t ends_before = ends & ((std::uint64_t{1} << (found - window)) - 1);
        if (ends_before == 0) return stop_at(window - __builtin_clzll(previous));
        take_empty_lines(window, previous, ends_before);
        return stop_at(window + 64 - __builtin_clzll(ends_before));
      }
    }
    if ((ends & (ends << 1 | ends << 2 | previous >> 62 | previous >> 63)) != 0) {
      take_empty_lines(window, previous, ends);
    } else {
      lines += Windows::Count(ends);
    }
    previous = ends;
  }
  return stop_at(window - __builtin_clzll(previous));
}

const char* PassOverRecordLinesSse2(const char* begin, const char* end, std::string_view text, RecordPlace& place,
                                    std::size_t& lines) {
  return PassOverRecordLines<Sse2Windows>(begin, end, text, place, lines);
}

#if defined(__x86_64__) || defined(__i386__)
// The same with 32 bytes to an instruction, on processors that have them.
struct Avx2Windows {
  __attribute__((target("avx2"))) explicit Avx2Windows(std::string_view text)
      : size(text.size()),
        line_end(_mm256_set1_epi8('\n')),
        first(_mm256_set1_epi8(text.front())),
        last(_mm256_set1_epi8(text.back())) {}

  __attribute__((target("avx2"))) WindowBits BitsOf(const char* at) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const __m256i low_lasts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + size - 1));
    const __m256i high_lasts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 + size - 1));
    const std::uint64_t ends =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(line_end, low))) |
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(line_end, high))))
            << 32;
    const __m256i candidates =
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(first, low), _mm256_cmpeq_epi8(last, low_lasts)),
                        _mm256_and_si256(_mm256_cmpeq_epi8(first, high), _mm256_cmpeq_epi8(last, high_lasts)));
    return {ends, _mm256_testz_si256(candidates, candidates) == 0};
  }

  __attribute__((target("popcnt"))) static std::size_t Count(std::uint64_t bits) {
    return static_cast<std::size_t>(__builtin_popcountll(bits));
  }

  std::size_t size;
  __m256i line_end;
  __m256i first;
  __m256i last;
};

// Flattened, so that the loop and the window functions are one body built
// for these processors.
__attribute__((target("avx2,popcnt"), flatten)) const char* PassOverRecordLinesAvx2(
    const char* begin, const char* end, std::string_view text, RecordPlace& place, std::size_t& lines) {
  return PassOverRecordLines<Avx2Windows>(begin, end, text, place, lines);
}

#else
constexpr auto PassOverRecordLinesAvx2 = PassOverRecordLinesSse2;
#endif

}  // namespace

std::size_t DosTextReader::PassOverRecordsWithout(std::string_view text, RecordPlace& place) {
  if (!SoughtInBuffer(text)) return 0;
  std::size_t lines = 0;
  const auto pass = UseAvx2() ? PassOverRecordLinesAvx2 : PassOverRecordLinesSse2;
  begin_ = const_cast<char*>(pass(begin_, end_, text, place, lines));
  return lines;
}
#else
std::size_t DosTextReader::PassOverRecordsWithout(std::string_view, RecordPlace&) { return 0; }
#endif

}  // namespace xferview
