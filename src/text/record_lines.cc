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

// Whether the line that ends at `line_end` is empty: "" or a CR before its
// LF. Before `begin` stands a line end.
inline bool EndsEmptyLine(const char* begin, const char* line_end) {
  const char before = line_end != begin ? line_end[-1] : '\n';
  const bool after_line_end = before == '\n';
  const bool after_cr = before == kCarriageReturn && (line_end - 1 == begin || line_end[-2] == '\n');
  return after_line_end || after_cr;
}

// The place of a reader of records as lines are counted from `begin`, in
// three states: a second line due (kSecondDue), a first line due
// (kFirstDue), a first line due after one empty line passed over there
// (kEmptyPassed). A line that is not empty turns kSecondDue to kFirstDue and
// either other to kSecondDue. An empty line turns each to the next, in a
// circle: kSecondDue to kFirstDue, kFirstDue to kEmptyPassed (it is passed
// over), kEmptyPassed to kSecondDue (taken as a first line).
//
// So the lines after a run of empty lines (one or more, directly one after
// the other) that follows another line leave the same state whether the
// state before the run was kSecondDue or kFirstDue, when the run is of 1, 4,
// 7 ... lines: it leaves kFirstDue or kEmptyPassed, and one other line
// after either leaves kSecondDue. The state after the last empty lines of a
// stretch of lines then follows from the runs of empty lines after the last
// such run, and from where it ends.
class RecordCount {
 public:
  RecordCount(const char* begin, const RecordPlace& place)
      : begin_(begin),
        state_(place.second_line_due     ? kSecondDue
               : place.empty_line_passed ? kEmptyPassed
                                         : kFirstDue) {}

  // Takes the line that ends at `line_end`, one or two places after the
  // line end before it, with `lines` lines before it: empty (LF LF or LF
  // CR LF) or of one character, which is a line as any other.
  void TakeCloseLine(const char* line_end, std::size_t lines) {
    if (EndsEmptyLine(begin_, line_end)) TakeEmptyLines(lines, 1);
  }

  // Takes `count` empty lines, one after the other, with `lines` lines
  // before the first, after all empty lines before them were taken.
  void TakeEmptyLines(std::size_t lines, std::size_t count) {
    state_ = (StateAfter(lines) + static_cast<unsigned>(count % 3)) % 3;
    after_empty_ = lines + count;
  }

  // Takes a run of empty lines that ends with the line that has `lines`
  // lines before it, of 1, 4, 7 ... lines after a line that is not empty,
  // with other lines after it: the state it leaves is known to be one of
  // two that leave the same state after those lines.
  void TakeRunBeforeOthers(std::size_t lines) {
    state_ = kFirstDue;
    after_empty_ = lines + 1;
  }

  // The place before the line that starts after `lines` lines.
  RecordPlace PlaceAt(std::size_t lines) const {
    const unsigned state = StateAfter(lines);
    return {state == kSecondDue, state == kEmptyPassed};
  }

 private:
  static constexpr unsigned kSecondDue = 0;
  static constexpr unsigned kFirstDue = 1;
  static constexpr unsigned kEmptyPassed = 2;

  // The state after `lines` lines, none empty after those taken.
  unsigned StateAfter(std::size_t lines) const {
    const std::size_t others = lines - after_empty_;
    if (others == 0) return state_;
    const bool odd = (others & 1) != 0;
    return (state_ == kSecondDue) == odd ? kFirstDue : kSecondDue;
  }

  const char* begin_;
  unsigned state_;
  std::size_t after_empty_ = 0;  // the lines up to the last empty one taken, with it
};

// A pair of windows with close line ends, whose lines are taken when the
// count of the pairs before it is known: its line ends are kept, since
// finding them again would cost as much as the pass over a pair (in a log
// with an empty line in every record, nearly every pair has one).
struct PairWithCloseLines {
  const char* window;
  std::size_t lines_before;
  std::uint64_t line_ends[2];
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
    with_close_lines[written] = {window, lines, {first, second}, {close_first, close_second}};
    written += (close_first | close_second) != 0 ? 1 : 0;
    lines += lines_in_first + lines_in_second;
    previous = second;
  }
  return {window, previous, lines, written};
}

// The empty lines among the close line ends of `pairs`, from the last one
// back, each by the count of the lines before it from `begin`.
template <class Windows>
class EmptyLinesBackwards {
 public:
  EmptyLinesBackwards(const PairWithCloseLines* pairs, std::size_t count, const char* begin)
      : pairs_(pairs), pair_(count), begin_(begin) {}

  // The next one back; false when none is left.
  bool Next(std::size_t& lines) {
    for (;;) {
      while (close_ == 0) {
        if (half_ == 0) {
          if (pair_ == 0) return false;
          --pair_;
          half_ = 2;
        }
        --half_;
        close_ = pairs_[pair_].close[half_];
      }
      const int at = 63 - __builtin_clzll(close_);
      close_ &= ~(std::uint64_t{1} << at);
      const PairWithCloseLines& pair = pairs_[pair_];
      if (!EndsEmptyLine(begin_, pair.window + 64 * half_ + at)) continue;
      lines = pair.lines_before + (half_ == 1 ? Windows::Count(pair.line_ends[0]) : 0) +
              Windows::Count(pair.line_ends[half_] & ((std::uint64_t{1} << at) - 1));
      return true;
    }
  }

 private:
  const PairWithCloseLines* pairs_;
  std::size_t pair_;         // the pair being looked at; at first one past the last
  int half_ = 0;             // its window
  std::uint64_t close_ = 0;  // its close line ends not yet looked at
  const char* begin_;
};

// Takes the close line ends of `pairs`, one by one.
template <class Windows>
void TakeCloseLines(const PairWithCloseLines* pairs, std::size_t count, RecordCount& record_count) {
  for (const PairWithCloseLines* pair = pairs; pair != pairs + count; ++pair) {
    std::size_t lines_before = pair->lines_before;
    for (int half = 0; half < 2; ++half) {
      const std::uint64_t ends = pair->line_ends[half];
      for (std::uint64_t close = pair->close[half]; close != 0; close &= close - 1) {
        const int at = __builtin_ctzll(close);
        record_count.TakeCloseLine(pair->window + 64 * half + at,
                                   lines_before + Windows::Count(ends & ((std::uint64_t{1} << at) - 1)));
      }
      lines_before += Windows::Count(ends);
    }
  }
}

// Takes the empty lines of `pairs` that decide the place after them: those
// after the last run of empty lines that leaves the same state whatever the
// state before it (see RecordCount), found from the last one back. Where
// there are more, all close line ends are taken one by one.
template <class Windows>
void TakeLastEmptyLines(const PairWithCloseLines* pairs, std::size_t count, const char* begin,
                        RecordCount& record_count) {
  constexpr std::size_t kMostKept = 32;
  std::size_t kept[kMostKept];  // the empty lines found, by the lines before each, from the last back
  std::size_t found = 0;
  std::size_t run_start = 0;  // the first of the run being found, in `kept`
  EmptyLinesBackwards<Windows> empty_lines(pairs, count, begin);
  for (std::size_t lines = 0; empty_lines.Next(lines);) {
    if (found == kMostKept) return TakeCloseLines<Windows>(pairs, count, record_count);
    if (found > 0 && lines + 1 != kept[found - 1]) {
      // The run before ends there, after a line that is not empty. One
      // after the last run leaves a known state for those after it.
      const std::size_t run = found - run_start;
      if (run_start > 0 && run % 3 == 1) {
        record_count.TakeRunBeforeOthers(kept[run_start]);
        found = run_start;
        break;
      }
      run_start = found;
    }
    kept[found++] = lines;
  }
  // The runs from the first kept on, each taken whole.
  for (std::size_t last = found; last > 0;) {
    const std::size_t first = last - 1;
    std::size_t run_end = first;
    while (run_end > 0 && kept[run_end - 1] == kept[run_end] + 1) --run_end;
    record_count.TakeEmptyLines(kept[first], first - run_end + 1);
    last = run_end;
  }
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
    place = count.PlaceAt(lines);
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
    TakeLastEmptyLines<Windows>(with_close_lines, plain.with_close_lines, begin, count);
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
