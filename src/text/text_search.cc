#include "text/text_search.h"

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

const char* FindTextByString(const char* begin, const char* end, std::string_view text) {
  const std::size_t at = std::string_view(begin, static_cast<std::size_t>(end - begin)).find(text);
  return at == std::string_view::npos ? nullptr : begin + at;
}

}  // namespace

void AllowNewerInstructions(bool allow) { newer_instructions_allowed = allow; }

bool UseNewerInstructions() { return newer_instructions_allowed && kProcessorHasAvx2; }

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
  return UseNewerInstructions() ? FindTextAvx2(begin, end, text) : FindTextSse2(begin, end, text);
}
#else
const char* FindText(const char* begin, const char* end, std::string_view text) {
  return FindTextByString(begin, end, text);
}
#endif

}  // namespace xferview
