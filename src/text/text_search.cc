#include "text/text_search.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace xferview {

namespace {

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  // The record pass takes the bit instructions that came with AVX2 too.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2");
}

const bool kProcessorHasAvx2 = ProcessorHasAvx2();
#else
constexpr bool kProcessorHasAvx2 = false;
#endif

bool newer_instructions_allowed = true;

// What is sought: a text, and with it perhaps a byte that ends the search
// where it stands first (a Ctrl-Z, the end of a DOS file).
struct Sought {
  std::string_view text;
  char byte;
};

// Where the text or, with `kWithByte`, the byte first stands in [begin, end).
template <bool kWithByte>
const char* FindByString(const char* begin, const char* end, const Sought& sought) {
  const std::string_view stretch(begin, static_cast<std::size_t>(end - begin));
  std::size_t at = stretch.find(sought.text);
  if (kWithByte) at = std::min(at, stretch.find(sought.byte));
  return at == std::string_view::npos ? nullptr : begin + at;
}

}  // namespace

void AllowNewerInstructions(bool allow) { newer_instructions_allowed = allow; }

bool UseNewerInstructions() { return newer_instructions_allowed && kProcessorHasAvx2; }

#if defined(__SSE2__)
namespace {

// The first candidate place, bit i of `candidates` for at + i, that holds
// the whole text (of two characters or more) or the byte, or nullptr.
// Compared byte by byte, without a library call, so that the scan that
// calls it keeps its vectors in registers: the texts sought are short.
template <bool kWithByte>
inline const char* FirstFound(const char* at, unsigned candidates, const Sought& sought) {
  const std::string_view text = sought.text;
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* const start = at + __builtin_ctz(candidates);
    if (kWithByte && *start == sought.byte) return start;
    std::size_t same = 1;
    while (same < text.size() - 1 && start[same] == text[same]) ++same;
    if (same == text.size() - 1 && start[0] == text.front() && start[same] == text.back()) return start;
  }
  return nullptr;
}

// A place is a candidate when it holds the first character of the text,
// the place text.size() / 2 further on its middle one and the place
// text.size() - 1 further on its last; only candidates are compared in
// full. Three characters rather than two, since a log's lines of other
// days hold the first and last digits of a date at that distance often
// (01/05/93 14:00 holds "0" and "4" seven places apart), and each
// candidate costs a branch that cannot be foreseen. The byte sought with
// the text makes a place a candidate by itself.
std::size_t MiddleOf(std::string_view text) { return text.size() / 2; }

// Sixteen places at a time. Loads stay inside [begin, end).
template <bool kWithByte>
const char* FindSse2(const char* begin, const char* end, const Sought& sought) {
  const std::size_t size = sought.text.size();
  if (size < 2 || static_cast<std::size_t>(end - begin) < size + 16) return FindByString<kWithByte>(begin, end, sought);
  const std::size_t middle = MiddleOf(sought.text);
  const __m128i first = _mm_set1_epi8(sought.text.front());
  const __m128i middle_char = _mm_set1_epi8(sought.text[middle]);
  const __m128i last = _mm_set1_epi8(sought.text.back());
  const __m128i byte = _mm_set1_epi8(sought.byte);
  const char* const last_start = end - size;  // the last place the text can start
  const char* at = begin;
  for (; at + 15 <= last_start; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i firsts = _mm_cmpeq_epi8(first, bytes);
    const __m128i middles = _mm_cmpeq_epi8(middle_char, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + middle)));
    const __m128i lasts = _mm_cmpeq_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + size - 1)));
    __m128i found = _mm_and_si128(_mm_and_si128(firsts, middles), lasts);
    if (kWithByte) found = _mm_or_si128(found, _mm_cmpeq_epi8(byte, bytes));
    const unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (candidates == 0) continue;
    if (const char* const place = FirstFound<kWithByte>(at, candidates, sought)) return place;
  }
  return FindByString<kWithByte>(at, end, sought);
}

#if defined(__x86_64__) || defined(__i386__)
// The candidates among 32 places from `at`.
template <bool kWithByte>
__attribute__((target("avx2"))) inline __m256i CandidatesOf(const char* at, std::size_t middle, std::size_t size,
                                                            __m256i first, __m256i middle_char, __m256i last,
                                                            __m256i byte) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i firsts = _mm256_cmpeq_epi8(first, bytes);
  const __m256i middles =
      _mm256_cmpeq_epi8(middle_char, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + middle)));
  const __m256i lasts = _mm256_cmpeq_epi8(last, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + size - 1)));
  const __m256i found = _mm256_and_si256(_mm256_and_si256(firsts, middles), lasts);
  return kWithByte ? _mm256_or_si256(found, _mm256_cmpeq_epi8(byte, bytes)) : found;
}

// The same, sixty-four places at a time with one test for all; the rest
// as above.
template <bool kWithByte>
__attribute__((target("avx2"))) const char* FindAvx2(const char* begin, const char* end, const Sought& sought) {
  const std::size_t size = sought.text.size();
  if (size < 2 || static_cast<std::size_t>(end - begin) < size + 64) return FindSse2<kWithByte>(begin, end, sought);
  const std::size_t middle = MiddleOf(sought.text);
  const __m256i first = _mm256_set1_epi8(sought.text.front());
  const __m256i middle_char = _mm256_set1_epi8(sought.text[middle]);
  const __m256i last = _mm256_set1_epi8(sought.text.back());
  const __m256i byte = _mm256_set1_epi8(sought.byte);
  const char* const last_start = end - size;
  const char* at = begin;
  for (; at + 63 <= last_start; at += 64) {
    const __m256i low = CandidatesOf<kWithByte>(at, middle, size, first, middle_char, last, byte);
    const __m256i high = CandidatesOf<kWithByte>(at + 32, middle, size, first, middle_char, last, byte);
    const __m256i any = _mm256_or_si256(low, high);
    if (_mm256_testz_si256(any, any) != 0) continue;
    if (const char* const place = FirstFound<kWithByte>(at, static_cast<unsigned>(_mm256_movemask_epi8(low)), sought)) {
      return place;
    }
    if (const char* const place =
            FirstFound<kWithByte>(at + 32, static_cast<unsigned>(_mm256_movemask_epi8(high)), sought)) {
      return place;
    }
  }
  return FindSse2<kWithByte>(at, end, sought);
}
#else
template <bool kWithByte>
const char* FindAvx2(const char* begin, const char* end, const Sought& sought) {
  return FindSse2<kWithByte>(begin, end, sought);
}
#endif

template <bool kWithByte>
const char* Find(const char* begin, const char* end, const Sought& sought) {
  return UseNewerInstructions() ? FindAvx2<kWithByte>(begin, end, sought) : FindSse2<kWithByte>(begin, end, sought);
}

}  // namespace
#else
namespace {

template <bool kWithByte>
const char* Find(const char* begin, const char* end, const Sought& sought) {
  return FindByString<kWithByte>(begin, end, sought);
}

}  // namespace
#endif

const char* FindText(const char* begin, const char* end, std::string_view text) {
  return Find<false>(begin, end, {text, '\0'});
}

const char* FindTextOrByte(const char* begin, const char* end, std::string_view text, char byte) {
  return Find<true>(begin, end, {text, byte});
}

}  // namespace xferview
