#include "text/record_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/dos_text.h"
#include "text/text_search.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace xferview {

#if defined(__SSE2__)
namespace {

// What a scan learns of 64 bytes at a time: the mask of their LFs, and
// whether they must be looked at: the text may start at one of them, by
// its first and last characters, or one is a Ctrl-Z. Reads up to
// text.size() - 1 bytes past the window.
struct WindowBits {
  std::uint64_t line_ends;
  bool must_look;
};

// The same of two windows, 128 bytes, with one test for both.
struct PairBits {
  std::uint64_t line_ends[2];
  bool must_look;
};

// The line ends that stand one or two places after another one (in `ends`
// or, before the window, in `previous`): those of an empty line, LF LF or
// LF CR LF, and of a line of one character.
// What the line ends of a window give the next: its last two places as
// the one and two places before the next window's first two.
inline std::uint64_t CarryOf(std::uint64_t ends) { return (ends | ends >> 1) >> 62; }

inline std::uint64_t CloseLineEndsAfterCarry(std::uint64_t carry, std::uint64_t ends) {
  return ends & ((ends | ends << 1) << 1 | carry);
}

inline std::uint64_t CloseLineEnds(std::uint64_t previous, std::uint64_t ends) {
  return CloseLineEndsAfterCarry(CarryOf(previous), ends);
}

struct Sse2Windows {
  explicit Sse2Windows(std::string_view text)
      : size(text.size()),
        line_end(_mm_set1_epi8('\n')),
        ctrl_z(_mm_set1_epi8(kCtrlZ)),
        first(_mm_set1_epi8(text.front())),
        last(_mm_set1_epi8(text.back())) {}

  WindowBits BitsOf(const char* at) const {
    std::uint64_t ends = 0;
    __m128i to_look_at = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
      const char* const from = at + 16 * part;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 1));
      ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(line_end, bytes))))
              << (16 * part);
      to_look_at = _mm_or_si128(_mm_or_si128(to_look_at, _mm_cmpeq_epi8(ctrl_z, bytes)),
                                _mm_and_si128(_mm_cmpeq_epi8(first, bytes), _mm_cmpeq_epi8(last, lasts)));
    }
    return {ends, _mm_movemask_epi8(to_look_at) != 0};
  }

  PairBits PairOf(const char* at) const {
    const WindowBits low = BitsOf(at);
    const WindowBits high = BitsOf(at + 64);
    return {{low.line_ends, high.line_ends}, low.must_look || high.must_look};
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
  __m128i ctrl_z;
  __m128i first;
  __m128i last;
};

// The place of a reader of records as lines are counted from `begin`.
// Every line but an empty one passed over where a first line is due turns
// whether a second line is due; so a count of the lines and of those empty
// lines tells where a reader stands after any of them.
class RecordCount {
 public:
  RecordCount(const char* begin, const RecordPlace& place)
      : begin_(begin), was_due_(place.second_line_due), last_skipped_end_(place.empty_line_passed ? -1 : -2) {}

  // Whether a second line is due after `lines` lines from `begin`.
  bool SecondLineDue(std::size_t lines) const { return was_due_ != (((lines - skipped_) & 1) != 0); }

  // Takes the line that ends at `line_end`, one or two places after the
  // line end before it, with `lines` lines before it: empty (LF LF or LF
  // CR LF) or of one character. An empty line where a first line is due
  // is passed over, unless the line before was one so passed over; then
  // it is taken as a first line. Without a branch, since which it is
  // cannot be foreseen.
  void TakeCloseLine(const char* line_end, std::size_t lines) {
    // Before `begin` stands a line end.
    const char before = line_end != begin_ ? line_end[-1] : '\n';
    const bool after_line_end = before == '\n';
    const bool empty = after_line_end || before == kCarriageReturn;
    const std::ptrdiff_t end_offset = line_end - begin_;
    const bool after_skipped = last_skipped_end_ == end_offset - 2 + static_cast<std::ptrdiff_t>(after_line_end);
    const bool due = SecondLineDue(lines);
    const std::size_t skip =
        static_cast<std::size_t>(empty) & static_cast<std::size_t>(!due) & static_cast<std::size_t>(!after_skipped);
    skipped_ += skip;
    last_skipped_end_ = skip != 0 ? end_offset : last_skipped_end_;
  }

  // The place before the line that starts at `line_start`, after `lines`
  // lines.
  RecordPlace PlaceAt(const char* line_start, std::size_t lines) const {
    return {SecondLineDue(lines), last_skipped_end_ == line_start - begin_ - 1};
  }

 private:
  const char* begin_;
  bool was_due_;
  std::size_t skipped_ = 0;  // empty lines passed over where a first line was due
  // The line end of the last of them, as an offset from `begin`; -1 for
  // one just before it, -2 for none.
  std::ptrdiff_t last_skipped_end_;
};

// A pair of windows with close line ends, whose lines are taken when the
// count of the pairs before it is known.
struct PairWithCloseLines {
  const char* window;
  std::size_t lines_before;
  std::uint64_t close[2];
};

// How far PassOverPlainPairs got: to a pair that must be looked at, or
// past the last pair it was to take.
struct PlainPairs {
  const char* stop;
  std::uint64_t previous;
  std::size_t lines;
  std::size_t with_close_lines;
};

// The pairs of windows from `window` to `last_pair`, as far as each holds
// lines that end in it and no candidate: most pairs of a log are such, and
// only the count of their lines matters. The pairs with close line ends
// are written to `with_close_lines`, without a branch, and taken later.
// Kept apart, so that its state stays in registers.
template <class Windows>
__attribute__((always_inline)) inline PlainPairs PassOverPlainPairs(const Windows& windows, const char* window,
                                                                    const char* last_pair, std::uint64_t previous,
                                                                    std::size_t lines,
                                                                    PairWithCloseLines* with_close_lines) {
  std::size_t written = 0;
  std::uint64_t carry = CarryOf(previous);
  for (; window <= last_pair; window += 128) {
    const PairBits pair = windows.PairOf(window);
    if (__builtin_expect(pair.must_look, false)) break;
    const std::uint64_t first = pair.line_ends[0];
    const std::uint64_t second = pair.line_ends[1];
    const std::size_t lines_in_first = Windows::Count(first);
    const std::size_t lines_in_second = Windows::Count(second);
    if (__builtin_expect(lines_in_first == 0, false)) break;
    if (__builtin_expect(lines_in_second == 0, false)) break;
    const std::uint64_t close_first = CloseLineEndsAfterCarry(carry, first);
    const std::uint64_t close_second = CloseLineEndsAfterCarry(CarryOf(first), second);
    carry = CarryOf(second);
    with_close_lines[written] = {window, lines, {close_first, close_second}};
    written += (close_first | close_second) != 0 ? 1 : 0;
    lines += lines_in_first + lines_in_second;
    previous = second;
  }
  return {window, previous, lines, written};
}

// The pass of DosTextReader::PassOverRecordsWithout over [begin, end),
// which adds the lines passed over to `lines_passed` and says where it
// stopped. Lines are counted by the masks of whole windows; only an empty
// line (LF LF or LF CR LF, a line end one or two places after another)
// is looked at on its own, as a first line is due there or not by the
// count of the lines before it. A window without an LF may hold part of a
// line longer than a piece, a line where the text may stand is to be read,
// and a Ctrl-Z ends the file: the pass ends before any such line.
template <class Windows>
const char* PassOverRecordLines(const char* begin, const char* end, std::string_view text, RecordPlace& place,
                                std::size_t& lines_passed) {
  const Windows windows(text);
  RecordCount count(begin, place);
  std::size_t lines = 0;  // line ends from `begin` on
  // The close line ends among `ends`, those of the window at `window`,
  // `previous` those of the window before.
  const auto take_close_lines = [&](const char* window, std::uint64_t previous, std::uint64_t ends) {
    for (std::uint64_t close = CloseLineEnds(previous, ends); close != 0; close &= close - 1) {
      const int at = __builtin_ctzll(close);
      count.TakeCloseLine(window + at, lines + Windows::Count(ends & ((std::uint64_t{1} << at) - 1)));
    }
    lines += Windows::Count(ends);
  };
  const auto stop_at = [&](const char* line_start) {
    place = count.PlaceAt(line_start, lines);
    lines_passed += lines;
    return line_start;
  };
  // The line ends of the window before; at first as if an LF stood just
  // before `begin`, where a line starts.
  std::uint64_t previous = std::uint64_t{1} << 63;
  // The start of the last line that began before the window.
  const auto last_line_start = [&](const char* window) { return window - __builtin_clzll(previous); };
  // Takes one window, or says where the pass stops.
  const auto take_window = [&](const char* window, std::uint64_t ends, bool must_look) -> const char* {
    if (ends == 0) return stop_at(last_line_start(window));
    if (must_look) {
      // The text, or a Ctrl-Z, where the file ends.
      const char* found = FindText(window, window + 63 + text.size(), text);
      const char* const ctrl_z = static_cast<const char*>(std::memchr(window, kCtrlZ, 64));
      if (ctrl_z != nullptr && (found == nullptr || ctrl_z < found)) found = ctrl_z;
      if (found != nullptr) {
        // The lines before the one that holds it are passed over.
        const std::uint64_t ends_before = ends & ((std::uint64_t{1} << (found - window)) - 1);
        if (ends_before == 0) return stop_at(last_line_start(window));
        take_close_lines(window, previous, ends_before);
        return stop_at(window + 64 - __builtin_clzll(ends_before));
      }
    }
    take_close_lines(window, previous, ends);
    previous = ends;
    return nullptr;
  };
  // Room for the pairs with close line ends of one stretch of pairs.
  constexpr std::size_t kPairsAtOnce = 256;
  PairWithCloseLines with_close_lines[kPairsAtOnce];
  const char* window = begin;
  while (static_cast<std::size_t>(end - window) >= 127 + text.size()) {
    const std::size_t pairs_left = (static_cast<std::size_t>(end - window) - 127 - text.size()) / 128 + 1;
    const char* const last_pair = window + 128 * (std::min(pairs_left, kPairsAtOnce) - 1);
    const PlainPairs plain = PassOverPlainPairs(windows, window, last_pair, previous, lines, with_close_lines);
    for (std::size_t pair = 0; pair < plain.with_close_lines; ++pair) {
      const PairWithCloseLines& close = with_close_lines[pair];
      const PairBits bits = windows.PairOf(close.window);
      std::uint64_t close_first = close.close[0];
      std::uint64_t close_second = close.close[1];
      const std::size_t lines_in_first = Windows::Count(bits.line_ends[0]);
      do {
        // The close line ends of the first window, then of the second,
        // chosen by masks rather than branches.
        const std::uint64_t in_second = close_first != 0 ? 0 : ~std::uint64_t{0};
        const int at = __builtin_ctzll(close_first | (close_second & in_second));
        const std::uint64_t ends = (bits.line_ends[0] & ~in_second) | (bits.line_ends[1] & in_second);
        const std::size_t offset = 64 & static_cast<std::size_t>(in_second);
        count.TakeCloseLine(close.window + offset + at, close.lines_before + (lines_in_first & in_second) +
                                                            Windows::Count(ends & ((std::uint64_t{1} << at) - 1)));
        close_second &= close_second - (1 & in_second);
        close_first &= close_first - 1;
      } while ((close_first | close_second) != 0);
    }
    lines = plain.lines;
    previous = plain.previous;
    window = plain.stop;
    if (window > last_pair) continue;
    // A pair to look at, window by window.
    const PairBits pair = windows.PairOf(window);
    if (const char* const stop = take_window(window, pair.line_ends[0], pair.must_look)) return stop;
    if (const char* const stop = take_window(window + 64, pair.line_ends[1], pair.must_look)) return stop;
    window += 128;
  }
  if (static_cast<std::size_t>(end - window) >= 63 + text.size()) {
    const WindowBits bits = windows.BitsOf(window);
    if (const char* const stop = take_window(window, bits.line_ends, bits.must_look)) return stop;
    window += 64;
  }
  return stop_at(last_line_start(window));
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
        ctrl_z(_mm256_set1_epi8(kCtrlZ)),
        first(_mm256_set1_epi8(text.front())),
        last(_mm256_set1_epi8(text.back())) {}

  // The line ends of 32 bytes, and their candidates and Ctrl-Zs.
  __attribute__((target("avx2"))) std::uint64_t HalfOf(const char* at, __m256i& to_look_at) const {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i lasts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + size - 1));
    to_look_at = _mm256_or_si256(_mm256_cmpeq_epi8(ctrl_z, bytes),
                                 _mm256_and_si256(_mm256_cmpeq_epi8(first, bytes), _mm256_cmpeq_epi8(last, lasts)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(line_end, bytes)));
  }

  __attribute__((target("avx2"))) WindowBits BitsOf(const char* at) const {
    __m256i low;
    __m256i high;
    const std::uint64_t ends = HalfOf(at, low) | HalfOf(at + 32, high) << 32;
    const __m256i to_look_at = _mm256_or_si256(low, high);
    return {ends, _mm256_testz_si256(to_look_at, to_look_at) == 0};
  }

  __attribute__((target("avx2"))) PairBits PairOf(const char* at) const {
    __m256i parts[4];
    const std::uint64_t first_ends = HalfOf(at, parts[0]) | HalfOf(at + 32, parts[1]) << 32;
    const std::uint64_t second_ends = HalfOf(at + 64, parts[2]) | HalfOf(at + 96, parts[3]) << 32;
    const __m256i to_look_at =
        _mm256_or_si256(_mm256_or_si256(parts[0], parts[1]), _mm256_or_si256(parts[2], parts[3]));
    return {{first_ends, second_ends}, _mm256_testz_si256(to_look_at, to_look_at) == 0};
  }

  __attribute__((target("popcnt"))) static std::size_t Count(std::uint64_t bits) {
    return static_cast<std::size_t>(__builtin_popcountll(bits));
  }

  std::size_t size;
  __m256i line_end;
  __m256i ctrl_z;
  __m256i first;
  __m256i last;
};

// Flattened, so that the loop and the window functions are one body built
// for these processors.
__attribute__((target("avx2,popcnt,bmi,bmi2"), flatten)) const char* PassOverRecordLinesAvx2(
    const char* begin, const char* end, std::string_view text, RecordPlace& place, std::size_t& lines) {
  return PassOverRecordLines<Avx2Windows>(begin, end, text, place, lines);
}

#else
constexpr auto PassOverRecordLinesAvx2 = PassOverRecordLinesSse2;
#endif

}  // namespace

const char* PassOverRecordLines(const char* begin, const char* end, std::string_view text, RecordPlace& place,
                                std::size_t& lines) {
  const auto pass = UseNewerInstructions() ? PassOverRecordLinesAvx2 : PassOverRecordLinesSse2;
  return pass(begin, end, text, place, lines);
}
#else
const char* PassOverRecordLines(const char* begin, const char*, std::string_view, RecordPlace&, std::size_t&) {
  return begin;
}
#endif

}  // namespace xferview
