#include "engines/line_index.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textproc {

namespace {
constexpr unsigned char ctrl_z = 0x1A;
}  // namespace

void LineIndex::clear() {
  checkpoints_.clear();
  checkpoints_.shrink_to_fit();
  stride_ = 16;
  lines_ = offset_ = until_checkpoint_ = 0;
  piece_len_ = 0;
  cr_pending_ = ended_ = false;
}

void LineIndex::begin_piece(std::int64_t offset) {
  if (until_checkpoint_ == 0) {
    if (checkpoints_.size() == max_checkpoints) {
      // Every other checkpoint goes; the stride doubles. The line at hand
      // is max_checkpoints (even) strides in, so it is a checkpoint still.
      std::size_t kept = 0;
      for (std::size_t i = 0; i < checkpoints_.size(); i += 2) checkpoints_[kept++] = checkpoints_[i];
      checkpoints_.resize(kept);
      stride_ *= 2;
    }
    if (checkpoints_.empty()) checkpoints_.reserve(max_checkpoints);
    checkpoints_.push_back(offset);
    until_checkpoint_ = stride_;
  }
  --until_checkpoint_;
  ++lines_;
}

// One byte at `offset`, character by character as the reader takes them: a
// CR waits for the next byte to know whether it is half of a newline.
void LineIndex::slow_byte(unsigned char c, std::int64_t offset) {
  if (cr_pending_) {
    cr_pending_ = false;
    if (c == '\n') {  // CR LF: one newline, the piece ends
      piece_len_ = 0;
      return;
    }
    if (++piece_len_ == max_piece) piece_len_ = 0;  // the CR was a character of its own
  }
  if (piece_len_ == 0) begin_piece(offset);
  if (c == '\r') {
    cr_pending_ = true;
    return;
  }
  if (c == '\n' || ++piece_len_ == max_piece) piece_len_ = 0;
}

// Whole lines from the start of `data` that are short enough to be one
// piece each; returns how many bytes they took. Only called between pieces.
std::size_t LineIndex::fast_lines(const char* data, std::size_t n) {
  std::size_t at = 0;
  // One line that is one piece: false when it is longer and the slow path
  // must split it.
  auto line_ending_at = [&](std::size_t end) {
    std::size_t chars = end - at + 1;
    if (end > at && data[end - 1] == '\r') --chars;  // CR LF counts once
    if (chars > max_piece) return false;
    begin_piece(offset_ + std::int64_t(at));
    at = end + 1;
    return true;
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time: short lines cost a compare, not a library call.
  const __m128i newline = _mm_set1_epi8('\n');
  for (std::size_t q = 0; q + 16 <= n; q += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + q));
    for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline))); mask != 0;
         mask &= mask - 1)
      if (!line_ending_at(q + std::size_t(std::countr_zero(mask)))) return at;
    if (q + 16 - at > max_piece + 1) return at;  // a long line: the slow path splits it
  }
#endif
  while (at < n) {
    const void* nl = std::memchr(data + at, '\n', n - at);
    if (!nl || !line_ending_at(std::size_t(static_cast<const char*>(nl) - data))) break;
  }
  return at;
}

bool LineIndex::feed(const char* data, std::size_t n) {
  if (ended_) return false;
  if (const void* mark = std::memchr(data, ctrl_z, n)) {
    n = std::size_t(static_cast<const char*>(mark) - data);
    ended_ = true;
  }
  std::size_t at = 0;
  while (at < n) {
    if (piece_len_ == 0 && !cr_pending_) {
      const std::size_t took = fast_lines(data + at, n - at);
      at += took;
      offset_ += std::int64_t(took);
      if (at == n) break;
    }
    // A line that crosses the block's end or is longer than a piece: byte
    // by byte until the next line begins.
    do {
      slow_byte(static_cast<unsigned char>(data[at]), offset_);
      ++at, ++offset_;
    } while (at < n && (piece_len_ != 0 || cr_pending_));
  }
  if (ended_) finish();
  return !ended_;
}

void LineIndex::finish() {
  if (cr_pending_) {  // a CR at the very end is a character
    cr_pending_ = false;
    ++piece_len_;
  }
  piece_len_ = 0;
  if (checkpoints_.empty()) checkpoints_.push_back(0);
}

LineIndex::Start LineIndex::start_of(std::int64_t line) const {
  if (checkpoints_.empty() || line <= 0) return {};
  std::size_t i = std::size_t(line / stride_);
  if (i >= checkpoints_.size()) i = checkpoints_.size() - 1;
  return {checkpoints_[i], std::int64_t(i) * stride_};
}

}  // namespace textproc
