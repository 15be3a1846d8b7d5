#include "engines/line_step.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engines/transforms.h"

namespace textproc {

namespace {

bool blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// The start of the line that holds data[at] (data begins a line).
std::size_t line_start(const char* data, std::size_t at) {
  const void* nl = at > 0 ? memrchr(data, '\n', at) : nullptr;
  return nl ? std::size_t(static_cast<const char*>(nl) - data) + 1 : 0;
}

// The first blank followed by a blank or tab: where TAB may change a line.
// Sixteen places at a time: blanks are common, pairs of them are not.
std::size_t first_blank_run(const char* s, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  for (; i + 17 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
    const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(a, blank),
                                      _mm_or_si128(_mm_cmpeq_epi8(b, blank), _mm_cmpeq_epi8(b, tab)));
    if (const unsigned c = unsigned(_mm_movemask_epi8(hit)); c != 0)
      return i + std::size_t(std::countr_zero(c));
  }
#endif
  for (; i + 1 < n; ++i)
    if (s[i] == ' ' && blank_or_tab(s[i + 1])) return i;
  return std::size_t(-1);
}

#if defined(__SSE2__)
__m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i blank_or_tab16(__m128i v) {
  return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
}
#endif

// The first blank or tab that ends its line (before "\n" or "\r\n").
// Sixteen newlines at a time: short lines cost no call each.
std::size_t first_trailing_blank(const char* s, std::size_t n) {
  auto ends_blank = [&](std::size_t i) {  // s[i] is a newline
    const std::size_t e = i > 0 && s[i - 1] == '\r' ? i - 1 : i;
    return e > 0 && blank_or_tab(s[e - 1]) ? e - 1 : std::size_t(-1);
  };
  std::size_t i = 0;
  for (; i < n && i < 2; ++i)
    if (s[i] == '\n' && ends_blank(i) != std::size_t(-1)) return ends_blank(i);
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i a = load16(s + i), b = load16(s + i - 1), c = load16(s + i - 2);
    const __m128i hit = _mm_and_si128(
        _mm_cmpeq_epi8(a, nl),
        _mm_or_si128(blank_or_tab16(b), _mm_and_si128(_mm_cmpeq_epi8(b, cr), blank_or_tab16(c))));
    if (const unsigned m = unsigned(_mm_movemask_epi8(hit)); m != 0)
      return ends_blank(i + std::size_t(std::countr_zero(m)));
  }
#endif
  for (; i < n; ++i)
    if (s[i] == '\n' && ends_blank(i) != std::size_t(-1)) return ends_blank(i);
  return std::size_t(-1);
}

// The first line that begins with a blank or tab.
std::size_t first_leading_blank(const char* s, std::size_t n) {
  if (n > 0 && blank_or_tab(s[0])) return 0;
  std::size_t i = 1;
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i hit =
        _mm_and_si128(_mm_cmpeq_epi8(load16(s + i - 1), nl), blank_or_tab16(load16(s + i)));
    if (const unsigned m = unsigned(_mm_movemask_epi8(hit)); m != 0)
      return i + std::size_t(std::countr_zero(m));
  }
#endif
  for (; i < n; ++i)
    if (s[i - 1] == '\n' && blank_or_tab(s[i])) return i;
  return std::size_t(-1);
}

// Whole lines TRUNCATE leaves as they are: at most `length` bytes before
// their newline (CR LF lines are one shorter once joined, so still safe).
// With fill, exactly `length` bytes and no CR before the newline. The
// newlines are found sixteen bytes at a time.
std::size_t truncate_unchanged(const char* s, std::size_t n, std::size_t length, bool fill) {
  std::size_t start = 0;  // of the line being looked at
  auto fits = [&](std::size_t nl) {
    const std::size_t len = nl - start;
    if (fill) return len == length && (len == 0 || s[nl - 1] != '\r');
    return len <= length;
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    for (unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(s + i), nl))); m != 0;
         m &= m - 1) {
      const std::size_t at = i + std::size_t(std::countr_zero(m));
      if (!fits(at)) return start;
      start = at + 1;
    }
    if (!fill && i + 16 - start > length + 1) return start;  // a line too long, newline or not
  }
#endif
  for (; i < n; ++i) {
    if (s[i] != '\n') continue;
    if (!fits(i)) return start;
    start = i + 1;
  }
  return start;
}

}  // namespace

LineStep::LineStep(const EngineParams& p, RunSink& sink, const std::string& heading)
    : p_(p), tab_(p.tab()), line_(subprogram(p.code).line) {
  if (p.code == code_muta) {
    muta_.emplace(p, sink, heading);
    const std::string_view search = unquote(p.search_text);
    muta_blocks_ = search.find_first_of("\r\n") == std::string_view::npos;
  }
  std::size_t longest = std::size_t(std::max(p.linelength, 0)) + 1;
  std::size_t trunc = std::size_t(std::max(p.trunc.trunc_length, 0));
  room_ = std::max({tab_capacity(longest, tab_), trunc, longest}) + 2;  // + CR
}

void LineStep::write_line_end(OutputWriter& out, bool cr_lf) {
  out.write(cr_lf ? std::string_view("\r\n") : std::string_view("\n"));
}

void LineStep::apply(char* line, std::size_t len, OutputWriter& out, bool cr_lf, bool begins,
                     bool ends) {
  if (!begins || !ends) {
    apply_piece(line, len, out, cr_lf, begins, ends);
    return;
  }
  std::string_view text(line, len);
  // A line longer than LINELENGTH: every result fits in its own length plus room_.
  char* dst = out.reserve(len + room_);
  const std::string_view result =
      line_ ? line_(LineContext{p_, tab_, muta_ ? &*muta_ : nullptr}, line, len, dst) : text;
  if (result.data() != dst) std::memmove(dst, result.data(), result.size());
  std::size_t size = result.size();
  if (cr_lf && size > 0 && dst[size - 1] == '\n') {
    dst[size - 1] = '\r';
    dst[size++] = '\n';
  }
  out.commit(size);
}

// A line too long to hold, piece by piece, with the result the whole line
// would have had. UNTAB and MUTA leave it as it is: their result would pass
// LINELENGTH (a MUTA line of that length is not searched either).
void LineStep::apply_piece(char* line, std::size_t len, OutputWriter& out, bool cr_lf,
                           bool begins, bool ends) {
  std::string_view text(line, len);
  const bool has_newline = len > 0 && line[len - 1] == '\n';
  std::string_view body = has_newline ? text.substr(0, len - 1) : text;
  if (begins) {
    held_.clear();
    leading_ = true;
    column_ = 0;
  }
  auto put_body_and_end = [&](std::string_view b) {
    out.write(b);
    if (has_newline) write_line_end(out, cr_lf);
  };
  switch (p_.code) {
    case code_toupper: to_upper(line, len); put_body_and_end(body); return;
    case code_tolower: to_lower(line, len); put_body_and_end(body); return;
    case code_tab: {
      char* dst = out.reserve(len + 2);
      std::string_view r = tab_compress_piece(body, tab_, dst, column_);
      if (r.data() != dst) std::memmove(dst, r.data(), r.size());
      out.commit(r.size());
      if (has_newline) write_line_end(out, cr_lf);
      return;
    }
    case code_truncate: {
      // The cut (at most LINELENGTH) lies in the first piece; the line end
      // goes with the last, which knows its style.
      if (begins) {
        const std::size_t target = std::size_t(std::max(p_.trunc.trunc_length, 0));
        out.write(body.substr(0, std::min(body.size(), target)));
        if (body.size() < target && p_.trunc.trunc_fill) {
          char* dst = out.reserve(target - body.size());
          std::memset(dst, p_.trunc.trunc_fill_char, target - body.size());
          out.commit(target - body.size());
        }
      }
      if (ends) write_line_end(out, cr_lf);
      return;
    }
    case code_strip: {
      const bool lead = p_.strip_mode != strip_trail, trail = p_.strip_mode != strip_lead;
      if (lead && leading_) {
        std::size_t i = 0;
        while (i < body.size() && blank_or_tab(body[i])) ++i;
        body.remove_prefix(i);
        if (!body.empty()) leading_ = false;
      }
      if (!trail) {
        put_body_and_end(body);
        return;
      }
      // Blanks and tabs are held until a character after them shows they
      // are not trailing; the line end drops them.
      std::size_t keep = body.size();
      while (keep > 0 && blank_or_tab(body[keep - 1])) --keep;
      if (keep > 0) {
        for (const auto& [c, n] : held_) {
          for (std::uint64_t left = n; left > 0;) {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(left, 4096));
            char* dst = out.reserve(k);
            std::memset(dst, c, k);
            out.commit(k);
            left -= k;
          }
        }
        held_.clear();
        out.write(body.substr(0, keep));
      }
      if (!ends) {
        for (char c : body.substr(keep)) {
          if (!held_.empty() && held_.back().first == c) ++held_.back().second;
          else held_.emplace_back(c, 1);
        }
        return;
      }
      held_.clear();
      write_line_end(out, cr_lf);  // a last line without one gets it, as a whole line does
      return;
    }
    default:  // UNTAB, MUTA
      put_body_and_end(body);
      return;
  }
}

std::size_t LineStep::pass_block(char* data, std::size_t len) {
  std::size_t at = std::size_t(-1);
  switch (p_.code) {
    case code_toupper: to_upper(data, len); return len;
    case code_tolower: to_lower(data, len); return len;
    case code_untab: {
      const void* tab = std::memchr(data, '\t', len);
      if (tab == nullptr) return len;
      at = std::size_t(static_cast<const char*>(tab) - data);
      break;
    }
    case code_tab: at = first_blank_run(data, len); break;
    case code_strip:
      if (p_.strip_mode == strip_lead) at = first_leading_blank(data, len);
      else if (p_.strip_mode == strip_trail) at = first_trailing_blank(data, len);
      else at = std::min(first_leading_blank(data, len), first_trailing_blank(data, len));
      break;
    case code_truncate:
      return truncate_unchanged(data, len, std::size_t(std::max(p_.trunc.trunc_length, 0)),
                                p_.trunc.trunc_fill);
    case code_muta: {
      if (!muta_blocks_) return 0;
      const std::size_t hit = muta_->first_match(std::string_view(data, len));
      const std::size_t n = hit == Pattern::npos ? len : line_start(data, hit);
      muta_->skip_lines(std::string_view(data, n));
      return n;
    }
    default: return 0;
  }
  return at >= len ? len : line_start(data, at);
}

}  // namespace textproc
