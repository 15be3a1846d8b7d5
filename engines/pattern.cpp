#include "engines/pattern.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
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

// Patterns are short (44 bytes at most): restart at every character, so a
// match never begins inside one. The wild character takes a whole one.
std::size_t Pattern::find_folded(std::string_view text, std::size_t* length) const {
  const std::size_t m = text_.size();
  for (std::size_t s = 0; s + m <= text.size(); s += platform::utf8_char_length(text, s)) {
    std::size_t j = 0, k = s;
    for (; j < m && k < text.size(); ++j) {
      if (wild_[j]) {
        if (at_line_end(text, k)) break;
        k += platform::utf8_char_length(text, k);
      } else if (upper(static_cast<unsigned char>(text[k])) ==
                 static_cast<unsigned char>(text_[j])) {
        ++k;
      } else {
        break;
      }
    }
    if (j == m) {
      if (length) *length = k - s;
      return s;
    }
  }
  return npos;
}

}  // namespace textproc
