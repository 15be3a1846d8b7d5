#include "engines/newlines.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace textproc {

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

const bool have_avx2 = __builtin_cpu_supports("avx2");

// The counters below 32 bytes at a time, where the processor has AVX2.
__attribute__((target("avx2"))) std::size_t count_newlines_avx2(const char* s, std::size_t n,
                                                                std::size_t& i) {
  std::size_t count = 0;
  const __m256i nl = _mm256_set1_epi8('\n'), zero = _mm256_setzero_si256();
  while (i + 32 <= n) {
    __m256i lanes = zero;
    for (int round = 0; round < 255 && i + 32 <= n; ++round, i += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      lanes = _mm256_sub_epi8(lanes, _mm256_cmpeq_epi8(bytes, nl));
    }
    const __m256i sums = _mm256_sad_epu8(lanes, zero);
    count += std::size_t(_mm256_extract_epi64(sums, 0)) + std::size_t(_mm256_extract_epi64(sums, 1)) +
             std::size_t(_mm256_extract_epi64(sums, 2)) + std::size_t(_mm256_extract_epi64(sums, 3));
  }
  return count;
}

}  // namespace
#endif

// Byte counters in one register: each compare adds 1 (as -1 subtracted) to
// its lane, and every 255 rounds the lanes are summed, without a popcount
// (which without a machine flag is a library call).
std::size_t count_newlines(const char* s, std::size_t n) {
  std::size_t count = 0, i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (have_avx2) count = count_newlines_avx2(s, n, i);
#endif
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    __m128i lanes = zero;
    for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, nl));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) count += s[i] == '\n';
  return count;
}

namespace {

constexpr std::size_t window = 256;
constexpr std::size_t unit = 32;
static_assert(2 * window - 1 <= short_line, "two windows with a newline each bound a line");

// Just past the k-th newline (k >= 1) of the window at w, which holds at
// least k: the window's units are counted, then one unit is looked through.
std::size_t past_nth_newline(const char* w, std::size_t k) {
  std::size_t at = 0;
  for (std::size_t c; (c = count_newlines(w + at, unit)) < k; at += unit) k -= c;
  for (;; ++at)
    if (w[at] == '\n' && --k == 0) return at + 1;
}

}  // namespace

// Two windows side by side that each hold a newline leave no line in them
// longer than 2 * window - 1 bytes; the first window starts a line.
ShortLines skip_short_lines(const char* s, std::size_t n, std::size_t lines) {
  ShortLines r;
  std::size_t at = 0;
  while (r.lines < lines && n - at >= window) {
    const std::size_t c = count_newlines(s + at, window);
    if (c == 0) break;
    if (r.lines + c >= lines) return {at + past_nth_newline(s + at, lines - r.lines), lines};
    r.lines += c;
    at += window;
  }
  if (at > 0) {
    const void* last = memrchr(s + at - window, '\n', window);
    r.bytes = std::size_t(static_cast<const char*>(last) - s) + 1;
  }
  return r;
}

}  // namespace textproc
