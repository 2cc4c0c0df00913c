#include "platform/record_lines.h"

#include <cstdint>

#include "platform/dos_text.h"
#include "platform/text_search.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace xferview {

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
