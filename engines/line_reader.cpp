#include "engines/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textproc {

namespace {

// The first newline in p[0..n): the first sixteen bytes are looked at
// inline, as a library call costs more than the search on the short lines
// that dominate many files.
const char* find_newline(const char* p, std::size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (hits != 0) return p + std::countr_zero(hits);
    return static_cast<const char*>(std::memchr(p + 16, '\n', n - 16));
  }
#endif
  for (std::size_t i = 0; i < n && i < 16; ++i)
    if (p[i] == '\n') return p + i;
  if (n <= 16) return nullptr;
  return static_cast<const char*>(std::memchr(p + 16, '\n', n - 16));
}

}  // namespace

LineReader::LineReader(platform::fileops::File& file, std::size_t max_chars)
    : own_source_(std::make_unique<FileSource>(file)), file_(*own_source_),
      max_(std::max<std::size_t>(max_chars, 1)), buf_(std::max(block_size, 2 * (max_ + 1))) {}

LineReader::LineReader(ByteSource& source, std::size_t max_chars)
    : file_(source), max_(std::max<std::size_t>(max_chars, 1)),
      buf_(std::max(block_size, 2 * (max_ + 1))) {}

// Keeps at least max_+1 bytes ahead of pos_ (a line and a CR LF pair) unless
// the input ends first; the unread rest moves to the front of the buffer.
// Called only when what is ahead holds no newline in reach, so what moves is
// the start of one line, never a buffer full.
void LineReader::refill() {
  if (pos_ > 0) {
    base_ += std::int64_t(pos_);
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // A whole line in the buffer is enough: a pipe's next bytes may be long
  // in coming. (A file's read fills the buffer at once anyway.)
  while (!at_end_ && end_ < max_ + 1 && !std::memchr(buf_.data(), '\n', end_)) {
    if (before_read_) before_read_();
    std::int64_t got = file_.read(buf_.data() + end_, buf_.size() - end_);
    if (got <= 0) {
      if (got < 0) error_ = file_.error();
      at_end_ = true;
      break;
    }
    std::size_t n = std::size_t(got);
    if (const void* mark = std::memchr(buf_.data() + end_, 0x1a, n)) {
      std::size_t keep = std::size_t(static_cast<const char*>(mark) - (buf_.data() + end_));
      mark_offset_ = raw_read_ + std::int64_t(keep);
      text_after_mark_ = keep + 1 < n;
      n = keep;
      at_end_ = true;
    }
    raw_read_ += got;
    end_ += n;
  }
}

// A piece of `take` bytes at p has no newline of its own: its style is that
// of the newline ahead when it has been read, else that of the line before.
bool LineReader::piece_line_end(const char* p, std::size_t take) {
  const std::size_t avail = end_ - pos_;
  if (newline_at_ == unknown) {
    const std::size_t from = std::max(no_newline_, take);
    const void* nl = from < avail ? std::memchr(p + from, '\n', avail - from) : nullptr;
    if (nl != nullptr) {
      newline_at_ = std::size_t(static_cast<const char*>(nl) - p);
      newline_cr_lf_ = p[newline_at_ - 1] == '\r';
    } else {
      no_newline_ = avail;
    }
  }
  const bool style = newline_at_ != unknown ? newline_cr_lf_ : last_cr_lf_;
  if (newline_at_ != unknown) newline_at_ -= take;
  no_newline_ = no_newline_ > take ? no_newline_ - take : 0;
  return style;
}

char* LineReader::whole_lines(std::size_t& len) {
  len = 0;
  if (continues_) return nullptr;
  const void* last = pos_ < end_ ? memrchr(buf_.data() + pos_, '\n', end_ - pos_) : nullptr;
  if (last == nullptr && !at_end_) {
    refill();
    last = pos_ < end_ ? memrchr(buf_.data() + pos_, '\n', end_ - pos_) : nullptr;
  }
  if (last == nullptr) return nullptr;
  len = std::size_t(static_cast<const char*>(last) - (buf_.data() + pos_)) + 1;
  return buf_.data() + pos_;
}

bool LineReader::next(char*& line, std::size_t& len) {
  cr_lf_ = false;
  begins_ = !continues_;
  continues_ = false;
  if (pos_ == end_ && !at_end_) refill();
  if (pos_ == end_) return false;
  char* p = buf_.data() + pos_;
  std::size_t window = std::min(end_ - pos_, max_ + 1);
  const char* nl = find_newline(p, window);
  if (nl == nullptr && window < max_ + 1 && !at_end_) {
    refill();
    p = buf_.data() + pos_;
    const std::size_t seen = window;
    window = std::min(end_ - pos_, max_ + 1);
    nl = seen < window ? find_newline(p + seen, window - seen) : nullptr;
  }
  std::size_t take;
  if (nl != nullptr) {
    std::size_t i = std::size_t(nl - p);
    if (i > 0 && p[i - 1] == '\r') {  // CR LF: one newline character
      p[i - 1] = '\n';
      cr_lf_ = last_cr_lf_ = true;
      newline_at_ = unknown;
      no_newline_ = 0;
      line = p;
      len = i;
      pos_ += i + 1;
      return true;
    }
    take = std::min(i + 1, max_);
  } else {
    take = std::min(window, max_);
  }
  if (p[take - 1] == '\n') {
    cr_lf_ = last_cr_lf_ = false;
    newline_at_ = unknown;
    no_newline_ = 0;
  } else {
    cr_lf_ = piece_line_end(p, take);
  }
  line = p;
  len = take;
  pos_ += take;
  continues_ = p[take - 1] != '\n' && !input_done();
  return true;
}

bool LineReader::next(std::string_view& line) {
  char* p = nullptr;
  std::size_t n = 0;
  if (!next(p, n)) return false;
  line = std::string_view(p, n);
  return true;
}

}  // namespace textproc
