#include "engines/pattern.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEXMILL_AVX2_SEARCH 1
#endif

#include "platform/utf8.h"

namespace textproc {

namespace {

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

std::string folded_copy(std::string_view text, bool fold) {
  std::string s(text);
  if (fold)
    for (char& c : s) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
  return s;
}

constexpr std::uint64_t ones = 0x0101010101010101ull, low7s = 0x7f7f7f7f7f7f7f7full;

// The high bit of every byte of x that is zero, and of no other.
std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & low7s) + low7s) | x | low7s); }

#if defined(TEXMILL_AVX2_SEARCH)
// The first-and-last-byte test of find_exact 32 positions at a time, where
// the processor has AVX2 (checked once at start-up); `i` is left where the
// narrower loops go on.
const bool have_avx2 = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) std::size_t find_exact_avx2(const char* s, std::size_t n,
                                                            std::string_view pat, std::size_t& i) {
  const std::size_t m = pat.size();
  const __m256i first32 = _mm256_set1_epi8(pat.front()), last32 = _mm256_set1_epi8(pat.back());
  for (; i + m - 1 + 32 <= n; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + m - 1));
    unsigned c = unsigned(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first32), _mm256_cmpeq_epi8(b, last32))));
    for (; c != 0; c &= c - 1) {
      const std::size_t k = i + std::size_t(std::countr_zero(c));
      if (std::memcmp(s + k + 1, pat.data() + 1, m - 2) == 0) return k;
    }
  }
  return std::string_view::npos;
}
#endif

// Exact substring search, eight positions at a time: a position is a
// candidate when the pattern's first and last bytes both match there; only
// candidates are compared in full. A line without a match costs one pass.
std::size_t find_exact(std::string_view text, std::string_view pat) {
  const std::size_t m = pat.size(), n = text.size();
  const char* s = text.data();
  if (m == 1) {
    const void* hit = std::memchr(s, pat[0], n);
    return hit ? std::size_t(static_cast<const char*>(hit) - s) : std::string_view::npos;
  }
  const std::uint64_t first = ones * static_cast<unsigned char>(pat.front());
  const std::uint64_t last = ones * static_cast<unsigned char>(pat.back());
  std::size_t i = 0;
#if defined(TEXMILL_AVX2_SEARCH)
  if (have_avx2) {
    const std::size_t hit = find_exact_avx2(s, n, pat, i);
    if (hit != std::string_view::npos) return hit;
  }
#endif
#if defined(__SSE2__)
  // The same test sixteen positions at a time where the machine has it.
  const __m128i first16 = _mm_set1_epi8(pat.front()), last16 = _mm_set1_epi8(pat.back());
  for (; i + m - 1 + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
    unsigned c = unsigned(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(a, first16), _mm_cmpeq_epi8(b, last16))));
    for (; c != 0; c &= c - 1) {
      const std::size_t k = i + std::size_t(std::countr_zero(c));
      if (std::memcmp(s + k + 1, pat.data() + 1, m - 2) == 0) return k;
    }
  }
#endif
  for (; std::endian::native == std::endian::little && i + m - 1 + 8 <= n; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, s + i, 8);
    std::memcpy(&b, s + i + m - 1, 8);
    // In little-endian order the lowest set bit is the earliest position.
    for (std::uint64_t c = zero_bytes(a ^ first) & zero_bytes(b ^ last); c != 0; c &= c - 1) {
      std::size_t k = i + std::size_t(std::countr_zero(c) >> 3);
      if (std::memcmp(s + k + 1, pat.data() + 1, m - 2) == 0) return k;
    }
  }
  for (; i + m <= n; ++i)
    if (s[i] == pat[0] && std::memcmp(s + i, pat.data(), m) == 0) return i;
  return std::string_view::npos;
}

}  // namespace

std::string_view unquote(std::string_view text) {
  if (text.size() >= 3 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

Pattern::Pattern(std::string_view text, const MatchParams& match)
    : text_(folded_copy(text, match.caseflag != 0)), folded_(match.caseflag != 0) {
  if (folded_) {
    wild_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) wild_[i] = text[i] == match.wild_char;
  }
}

std::size_t Pattern::find(std::string_view text, std::size_t* length) const {
  if (length) *length = text_.size();
  if (text_.empty() || text.size() < text_.size()) return npos;
  if (folded_) return find_folded(text, length);
  return find_exact(text, text_);
}

namespace {

// The line's end: its LF, or the CR of a CR LF. The wild character never
// stands for it, as sed's and grep's "." never do, so a replacement cannot
// join two lines.
bool at_line_end(std::string_view text, std::size_t k) {
  return text[k] == '\n' || (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n');
}

}  // namespace

// The pattern at text[s..] (s begins a character), its length in `length`.
bool Pattern::folded_at(std::string_view text, std::size_t s, std::size_t* length) const {
  const std::size_t m = text_.size();
  std::size_t j = 0, k = s;
  for (; j < m && k < text.size(); ++j) {
    if (wild_[j]) {
      if (at_line_end(text, k)) return false;
      k += platform::utf8_char_length(text, k);
    } else if (upper(static_cast<unsigned char>(text[k])) ==
               static_cast<unsigned char>(text_[j])) {
      ++k;
    } else {
      return false;
    }
  }
  if (j < m) return false;
  if (length) *length = k - s;
  return true;
}

// Patterns are short (44 bytes at most): restart at every character, so a
// match never begins inside one. The wild character takes a whole one.
// Where the pattern begins with an ASCII character, only the places that
// hold it in either case are tried, sixteen bytes looked at a time: such a
// byte always begins a character.
std::size_t Pattern::find_folded(std::string_view text, std::size_t* length) const {
  const std::size_t m = text_.size(), n = text.size();
  const unsigned char first = static_cast<unsigned char>(text_[0]);
  if (wild_[0] || first >= 0x80) {
    for (std::size_t s = 0; s + m <= n; s += platform::utf8_char_length(text, s))
      if (folded_at(text, s, length)) return s;
    return npos;
  }
  const unsigned char other = first >= 'A' && first <= 'Z' ? first + 32 : first;
  const char* p = text.data();
  std::size_t s = 0;
#if defined(__SSE2__)
  // With a plain ASCII second character the test takes both.
  const bool two = m >= 2 && !wild_[1] && static_cast<unsigned char>(text_[1]) < 0x80;
  const unsigned char second = two ? static_cast<unsigned char>(text_[1]) : first;
  const unsigned char second_other = second >= 'A' && second <= 'Z' ? second + 32 : second;
  const __m128i f1 = _mm_set1_epi8(char(first)), f2 = _mm_set1_epi8(char(other));
  const __m128i s1 = _mm_set1_epi8(char(second)), s2 = _mm_set1_epi8(char(second_other));
  for (; s + 17 <= n && s + m <= n; s += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(a, f1), _mm_cmpeq_epi8(a, f2));
    if (two) {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s + 1));
      hit = _mm_and_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(b, s1), _mm_cmpeq_epi8(b, s2)));
    }
    for (unsigned c = unsigned(_mm_movemask_epi8(hit)); c != 0; c &= c - 1) {
      const std::size_t k = s + std::size_t(std::countr_zero(c));
      if (k + m > n) return npos;
      if (folded_at(text, k, length)) return k;
    }
  }
#endif
  for (; s + m <= n; ++s) {
    const unsigned char c = static_cast<unsigned char>(p[s]);
    if ((c == first || c == other) && folded_at(text, s, length)) return s;
  }
  return npos;
}

}  // namespace textproc
