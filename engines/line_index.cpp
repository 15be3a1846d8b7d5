#include "engines/line_index.h"

#include <cstring>

#include "engines/newlines.h"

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
// The lines before the next checkpoint are passed in runs, counted and not
// looked at one by one; the checkpoint's line, a line the run cannot vouch
// for and the lines at the block's end are taken one at a time.
std::size_t LineIndex::fast_lines(const char* data, std::size_t n) {
  static_assert(short_line <= max_piece, "a short line is one piece");
  std::size_t at = 0;
  for (;;) {
    if (until_checkpoint_ > 0) {
      const ShortLines run = skip_short_lines(data + at, n - at, std::size_t(until_checkpoint_));
      at += run.bytes;
      lines_ += std::int64_t(run.lines);
      until_checkpoint_ -= std::int64_t(run.lines);
    }
    const void* nl = std::memchr(data + at, '\n', n - at);
    if (!nl) return at;
    const std::size_t end = std::size_t(static_cast<const char*>(nl) - data);
    std::size_t chars = end - at + 1;
    if (end > at && data[end - 1] == '\r') --chars;  // CR LF counts once
    if (chars > max_piece) return at;  // the slow path splits it
    begin_piece(offset_ + std::int64_t(at));
    at = end + 1;
  }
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
