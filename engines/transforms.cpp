#include "engines/transforms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textproc {

namespace {

std::size_t stop_width(const TabParams& p) { return p.tab_width < 1 ? 1 : std::size_t(p.tab_width); }
std::size_t limit(const TabParams& p) { return p.linelength < 0 ? 0 : std::size_t(p.linelength); }

// The smallest tab stop beyond `column`.
std::size_t stop_after(std::size_t column, std::size_t width) { return (column / width + 1) * width; }

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// Where the next tab is in in[0..n): a short stretch is looked at byte by
// byte, as a library call costs more than the search on the short lines
// that dominate many files.
std::size_t tab_in(const char* in, std::size_t n) {
  if (n <= 16) {
    std::size_t k = 0;
    while (k < n && in[k] != '\t') ++k;
    return k;
  }
  const void* tab = std::memchr(in, '\t', n);
  return tab ? std::size_t(static_cast<const char*>(tab) - in) : n;
}

// Where in[0..n) next holds a blank followed by a blank or tab, or with
// `quotes` an apostrophe or double quote; n if nowhere. Sixteen places at a
// time where the machine has SSE2.
std::size_t next_blank_pair(const char* in, std::size_t n, bool quotes) {
  std::size_t j = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'),
                apostrophe = _mm_set1_epi8('\''), dquote = _mm_set1_epi8('"');
  for (; j + 17 <= n; j += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j + 1));
    __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(a, blank),
                                _mm_or_si128(_mm_cmpeq_epi8(b, blank), _mm_cmpeq_epi8(b, tab)));
    if (quotes)
      hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(a, apostrophe), _mm_cmpeq_epi8(a, dquote)));
    if (const unsigned m = unsigned(_mm_movemask_epi8(hit)); m != 0)
      return j + std::size_t(std::countr_zero(m));
  }
#endif
  for (; j < n; ++j) {
    if (quotes && (in[j] == '\'' || in[j] == '"')) return j;
    if (in[j] == ' ' && j + 1 < n && is_blank_or_tab(in[j + 1])) return j;
  }
  return n;
}

void copy_short(char* out, const char* in, std::size_t k) {
  if (k <= 16) {
    for (std::size_t j = 0; j < k; ++j) out[j] = in[j];
  } else {
    std::memcpy(out, in, k);
  }
}

std::string_view expand(std::string_view line, const TabParams& p, char* out) {
  const std::size_t width = stop_width(p), lim = limit(p), n = line.size();
  const char* in = line.data();
  std::size_t out_len = 0, i = 0;
  while (i < n && out_len < lim) {
    if (in[i] == '\t') {  // always at least one blank
      const std::size_t next_stop = stop_after(out_len, width);
      std::memset(out + out_len, ' ', next_stop - out_len);
      out_len = next_stop;
      ++i;
      continue;
    }
    // Copy the ordinary characters up to the next tab or the limit at once.
    const std::size_t k = tab_in(in + i, std::min(n - i, lim - out_len));
    copy_short(out + out_len, in + i, k);
    out_len += k;
    i += k;
  }
  if (i < n) return line;  // did not fit: the line stays as it was
  return {out, out_len};
}

// `column`: where the line's first byte stands (0, or past the pieces of a
// long line already written); on return, where the next byte would stand.
std::string_view compress(std::string_view line, const TabParams& p, char* out,
                          std::size_t& column) {
  const std::size_t width = stop_width(p), n = line.size();
  const char* in = line.data();
  std::size_t next_stop = stop_after(column, width), i = 0, o = 0;
  // Every input character takes one column; next_stop stays the first stop
  // beyond it (one division per copied stretch, not per character).
  auto copy = [&](std::size_t k) {
    std::memcpy(out + o, in + i, k);
    o += k;
    i += k;
    column += k;
    if (column >= next_stop) next_stop = stop_after(column, width);
  };
  while (i < n) {
    char c = in[i];
    if ((c == '\'' || c == '"') && p.embspace) {
      copy(1);
      if (const void* close = std::memchr(in + i, c, n - i))
        copy(std::size_t(static_cast<const char*>(close) - (in + i)) + 1);
      continue;
    }
    if (c != ' ' || i + 1 == n || !is_blank_or_tab(in[i + 1])) {
      // Only a blank followed by a blank or tab (or a quote) can change
      // anything: all up to the next one is copied at once.
      copy(1 + next_blank_pair(in + i + 1, n - i - 1, p.embspace));
      continue;
    }
    // Only blanks and tabs join a run: a form feed or CR is text.
    std::size_t end = i;
    while (end < n && is_blank_or_tab(in[end])) ++end;
    std::size_t tail = end;  // the run is white space too
    while (tail < n && is_white(in[tail])) ++tail;
    if (tail == n) {  // trailing white space is never converted
      copy(n - i);
      continue;
    }
    std::size_t run = end - i;
    if (run == 1 || column + run < next_stop) {  // reaches no stop: stays as it is
      copy(run);
      continue;
    }
    while (column + run >= next_stop) {
      std::size_t skip = next_stop - column;
      out[o++] = '\t';
      i += skip;
      run -= skip;
      column = next_stop;
      next_stop += width;
    }
  }
  return {out, o};
}

}  // namespace

std::size_t tab_capacity(std::size_t len, const TabParams& p) {
  return std::max(len, limit(p) + stop_width(p));
}

std::string_view tab_convert(std::string_view line, TabMode mode, const TabParams& p, char* out) {
  std::size_t column = 0;
  return mode == TabMode::expand ? expand(line, p, out) : compress(line, p, out, column);
}

std::string_view tab_compress_piece(std::string_view piece, const TabParams& p, char* out,
                                    std::size_t& column) {
  return compress(piece, p, out, column);
}

std::string_view strip_leading(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

std::string_view strip_trailing(std::string_view line, char* out) {
  std::size_t len = std::min(line.find('\n'), line.size());
  while (len > 0 && (line[len - 1] == ' ' || line[len - 1] == '\t')) --len;
  std::memmove(out, line.data(), len);
  out[len] = '\n';
  return {out, len + 1};
}

std::string_view truncate_line(std::string_view line, const TruncParams& p, char* out) {
  const std::size_t target = p.trunc_length < 0 ? 0 : std::size_t(p.trunc_length);
  std::size_t len = std::min(line.find('\n'), line.size());
  if (len > target) len = target;
  std::memmove(out, line.data(), len);
  if (len < target && p.trunc_fill) {
    std::memset(out + len, p.trunc_fill_char, target - len);
    len = target;
  }
  out[len] = '\n';
  return {out, len + 1};
}

namespace {

// Eight bytes at a time: a byte changes when it is an ASCII letter in
// [first, last]; bit 5 is its case bit. Bytes 128-255 never change.
void flip_case(char* s, std::size_t n, unsigned char first, unsigned char last) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const std::uint64_t ge_first = ones * (0x80u - first), gt_last = ones * (0x7fu - last);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, s + i, 8);
    std::uint64_t low7 = x & ~highs;
    std::uint64_t in_range = (low7 + ge_first) & ~(low7 + gt_last) & ~x & highs;
    x ^= in_range >> 2;
    std::memcpy(s + i, &x, 8);
  }
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= first && c <= last) s[i] = static_cast<char>(c ^ 0x20);
  }
}

}  // namespace

void to_upper(char* s, std::size_t n) { flip_case(s, n, 'a', 'z'); }
void to_lower(char* s, std::size_t n) { flip_case(s, n, 'A', 'Z'); }

}  // namespace textproc
