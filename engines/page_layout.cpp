#include "engines/page_layout.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/utf8.h"

namespace textproc {

namespace {

std::size_t non_negative(int v) { return v > 0 ? std::size_t(v) : 0; }

// `n` right-aligned in `width` columns (wider when it needs more).
std::string right_aligned(int n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%*d", width, n);
  return buf;
}

void pad_to(std::string& line, std::size_t column) {
  if (line.size() < column) line.append(column - line.size(), ' ');
}

// Blanks through column rightmargin - 12, "Page : " and the number in four
// columns: the number ends in the last column inside the right margin.
void append_page_part(std::string& line, const PageSettings& s, int page_no) {
  pad_to(line, non_negative(s.rightmargin - 11));
  line += "Page : ";
  line += right_aligned(page_no, 4);
}

}  // namespace

namespace {

// The bytes of the character at text[i]: a UTF-8 sequence, or one byte.
std::size_t char_at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) < 0x80 ? 1 : platform::utf8_char_length(text, i);
}

// The ASCII bytes at the start of s[0..n), eight at a time.
std::size_t ascii_prefix(const char* s, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s + i, 8);
    if (const std::uint64_t high = word & 0x8080808080808080u)
      return i + std::size_t(std::countr_zero(high)) / 8;
  }
  while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

std::size_t char_count(std::string_view text) {
  std::size_t i = ascii_prefix(text.data(), text.size()), n = i;
  for (; i < text.size(); i += char_at(text, i)) ++n;
  return n;
}

// Of the lines at s[0..n) (n ends in a newline): the bytes of the first
// ones, at most `most` of them (`lines` says how many), before the first
// line longer than `longest` bytes, its newline included. The lines of a
// page are short: the newlines are counted 32 bytes at a time, and only the
// line that runs into a stretch of 32 is measured (those inside one are
// shorter than 32 bytes, so they fit when `longest` is at least 32).
std::size_t short_lines(const char* s, std::size_t n, std::size_t longest, std::size_t most,
                        std::size_t& lines) {
  lines = 0;
  std::size_t start = 0;  // of the line being measured
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n');
  for (std::size_t i = 0; longest >= 32 && i + 32 <= n; i += 32) {
    const __m128i low = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), nl);
    const __m128i high =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16)), nl);
    std::uint32_t hits = std::uint32_t(_mm_movemask_epi8(low)) |
                         std::uint32_t(_mm_movemask_epi8(high)) << 16;
    if (hits == 0) {
      if (i + 32 - start > longest) return start;
      continue;
    }
    if (i + std::size_t(std::countr_zero(hits)) + 1 - start > longest) return start;
    // The count without a popcount (a library call without a machine flag):
    // each newline is a -1 byte, summed in two halves.
    const __m128i sums =
        _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(low, high)), _mm_setzero_si128());
    const std::size_t count =
        std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
    if (lines + count >= most) {  // the last line wanted ends here
      for (std::size_t k = most - lines; k > 1; --k) hits &= hits - 1;
      lines = most;
      return i + std::size_t(std::countr_zero(hits)) + 1;
    }
    lines += count;
    start = i + 32 - std::size_t(std::countl_zero(hits));
  }
#endif
  while (start < n) {
    const void* at = std::memchr(s + start, '\n', n - start);
    const std::size_t end = at ? std::size_t(static_cast<const char*>(at) - s) + 1 : n;
    if (end - start > longest) return start;
    start = end;
    if (++lines == most) return start;
  }
  return start;
}

}  // namespace

// Counted in characters, so a line of CJK or accented letters breaks where
// one of ASCII would, and never inside a character. A stretch of ASCII goes
// in at once.
void wrap_text(std::string_view text, int leftmargin, int rightmargin, std::string& out) {
  out.clear();
  const std::size_t margin = non_negative(rightmargin);
  if (margin == 0 || text.size() <= margin + 1 || char_count(text) <= margin + 1) {
    out.append(text);
    return;
  }
  const std::size_t blanks = non_negative(leftmargin);
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t ascii =
        ascii_prefix(text.data() + i, std::min(margin - count, text.size() - i));
    if (ascii > 0) {
      out.append(text.data() + i, ascii);
      i += ascii;
      count += ascii;
    } else {
      const std::size_t n = char_at(text, i);
      out.append(text.substr(i, n));
      i += n;
      ++count;
    }
    if (count == margin) {
      out.push_back('\n');
      out.append(blanks, ' ');
      count = 0;
    }
  }
}

std::size_t wrapped_bound(const PageSettings& s, std::size_t text_len) {
  const std::size_t number = 16;  // the widest line number and " : "
  const std::size_t content = non_negative(s.leftmargin) + number + text_len;
  const std::size_t margin = s.rightmargin > 0 ? std::size_t(s.rightmargin) : 1;
  const std::size_t breaks = content / margin + 1;
  return content + breaks * (non_negative(s.leftmargin) + 1) + non_negative(s.spacebetweenlines);
}

std::string centred_line(const PageSettings& s, std::string_view text) {
  const int offset = (s.rightmargin - s.leftmargin - int(text.size())) / 2;
  std::string line(non_negative(s.leftmargin) + non_negative(offset), ' ');
  line += text;
  return line;
}

std::string header_line(const PageSettings& s, std::string_view file_name, std::string_view date,
                        int page_no) {
  std::string line(non_negative(s.leftmargin), ' ');
  switch (s.pageheader) {
    case 1: pad_to(line, line.size() + date.size()); break;
    case 2: line += file_name; break;
    case 3: line += date; break;
    case 4: return centred_line(s, s.header_text);
    case 5: line += s.header_text; break;
    default: return "";
  }
  append_page_part(line, s, page_no);
  return line;
}

void PageLayout::start_run(const PageSettings& s, std::size_t longest_text) {
  s_ = s;
  st_ = PageState{};
  const std::size_t bound = wrapped_bound(s_, longest_text);
  line_buf_.reserve(bound);
  print_buf_.reserve(bound);
}

void PageLayout::begin_file(std::string_view name) {
  st_.line_no = 0;
  st_.page_no = 0;
  st_.page_lines = 0;
  st_.page_pending = true;
  file_name_.assign(name);
}

void PageLayout::print_wrapped(std::string_view text) {
  wrap_text(text, s_.leftmargin, s_.rightmargin, print_buf_);
  out_.write(print_buf_);
}

void PageLayout::print_line(std::string_view text) {
  ++st_.line_no;
  // The usual page (no margin, numbers or blank lines between) and a line
  // that needs no wrap: the line as it is, without building it anew.
  const std::size_t margin = non_negative(s_.rightmargin);
  if (s_.leftmargin <= 0 && !s_.linenumbers && s_.spacebetweenlines <= 0 &&
      (margin == 0 || text.size() <= margin + 1) &&
      (text.empty() || std::memchr(text.data(), '\n', text.size() - 1) == nullptr)) {
    write_piece(text);
    return;
  }
  line_buf_.assign(non_negative(s_.leftmargin), ' ');
  if (s_.linenumbers) {
    line_buf_ += right_aligned(st_.line_no, 5);
    line_buf_ += " : ";
  }
  line_buf_ += text;
  wrap_text(line_buf_, s_.leftmargin, s_.rightmargin, print_buf_);
  print_buf_.append(non_negative(s_.spacebetweenlines), '\n');

  std::string_view rest = print_buf_;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::size_t len = nl == std::string_view::npos ? rest.size() : nl + 1;
    write_piece(rest.substr(0, len));
    rest.remove_prefix(len);
  }
}

void PageLayout::print_lines(std::string_view lines) {
  const bool plain = s_.leftmargin <= 0 && !s_.linenumbers && s_.spacebetweenlines <= 0;
  const std::size_t margin = non_negative(s_.rightmargin);
  const std::size_t longest = margin == 0 ? lines.size() : margin + 1;
  // A page ends once it holds this many lines (write_piece's test).
  const int full = s_.linesperpage - 2 * s_.topbottommargin - 1;
  while (!lines.empty()) {
    if (plain) {
      if (st_.page_pending) {
        print_header();
        st_.page_pending = false;
      }
      const std::size_t room = st_.page_lines + 1 >= full ? 1 : std::size_t(full - st_.page_lines);
      std::size_t count = 0;
      const std::size_t bytes = short_lines(lines.data(), lines.size(), longest, room, count);
      if (count > 0) {
        out_.write(lines.substr(0, bytes));
        lines.remove_prefix(bytes);
        st_.line_no += int(count);
        st_.page_lines += int(count);
        st_.page_ejected = false;
        st_.footer_done = false;
        if (st_.page_lines >= full) end_page();
        continue;
      }
    }
    const std::size_t nl = lines.find('\n');
    const std::size_t len = nl == std::string_view::npos ? lines.size() : nl + 1;
    print_line(lines.substr(0, len));
    lines.remove_prefix(len);
  }
}

void PageLayout::write_piece(std::string_view piece) {
  if (st_.page_pending) {
    print_header();
    st_.page_pending = false;
  }
  out_.write(piece);
  ++st_.page_lines;
  st_.page_ejected = false;
  st_.footer_done = false;
  if (st_.page_lines + s_.topbottommargin + 1 >= s_.linesperpage - s_.topbottommargin) end_page();
}

void PageLayout::end_page() {
  if (s_.pagefooter) {
    print_footer();
    st_.footer_done = true;
  }
  out_.write("\f\r");
  if (s_.stopeachpage) out_.page_pause();
  st_.page_pending = true;
  st_.page_ejected = true;
  st_.page_lines = 0;
}

void PageLayout::print_header() {
  ++st_.page_no;
  st_.page_lines = 0;
  for (int i = 0; i < s_.topbottommargin; ++i) {
    out_.write("\n");
    ++st_.page_lines;
  }
  if (s_.pageheader < 1 || s_.pageheader > 5) return;
  const std::string date = s_.pageheader == 1 || s_.pageheader == 3 ? out_.date_text() : "";
  out_.write(header_line(s_, file_name_, date, st_.page_no));
  out_.write("\n\n\n");
  st_.page_lines += 3;
}

void PageLayout::print_footer() {
  const std::string line = centred_line(s_, s_.footer_text);
  // Near the bottom, inside the bottom margin's lines; without a margin that
  // would be past the end of the page, so the footer takes the last line.
  const int near_bottom = s_.linesperpage - 2 * s_.topbottommargin - st_.page_lines + 1;
  const int last_line = s_.linesperpage - 1 - st_.page_lines;
  for (int i = std::min(near_bottom, last_line); i > 0; --i) out_.write("\n");
  out_.write(line);
  st_.page_lines = s_.linesperpage;
}

void PageLayout::end_file() {
  if (s_.pagefooter && !st_.footer_done) print_footer();
  if (!st_.page_ejected) out_.write("\f\r");
}

}  // namespace textproc
