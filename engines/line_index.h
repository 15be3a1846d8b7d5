#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileops.h"

// Where the lines of a text file begin, as DOS text mode reads them: CR LF
// is one newline, a Ctrl-Z byte ends the file, and a line of more than
// `max_piece` characters (its newline included) is read as consecutive
// pieces of max_piece characters, each counted as a line.
//
// The index keeps the start of every k-th line only (k = 16 at first,
// doubled whenever the table would pass `max_checkpoints`), so its memory
// stays under a few megabytes whatever the size of the file; a reader gets
// to any line by seeking to its checkpoint and reading at most k-1 lines.
namespace textproc {

class LineIndex {
 public:
  static constexpr std::size_t max_piece = 514;
  static constexpr std::size_t max_checkpoints = std::size_t(1) << 18;

  enum class Result { done, cancelled, no_memory, read_error };

  // Scanning, block by block, for a file read in order (the benchmarks and
  // the fuzz harness feed bytes directly). Returns false once the Ctrl-Z
  // mark was seen: nothing after it belongs to the file.
  bool feed(const char* data, std::size_t n);
  // The end of the file: a last line without newline still counts.
  void finish();

  // Reads the whole file; `cancel` is asked after every block and ends the
  // scan when it returns true. no_memory when the table cannot grow.
  template <typename Cancel>
  Result build(const std::string& host_path, Cancel cancel);

  // Lines of the file, at least 1: an empty file is one empty line.
  std::int64_t lines() const { return lines_ == 0 ? 1 : lines_; }
  // Lines known to begin so far, while the scan goes on.
  std::int64_t begun() const { return lines_; }

  // The checkpoint at or before `line`: where to seek and which line starts there.
  struct Start {
    std::int64_t offset = 0;
    std::int64_t line = 0;
  };
  Start start_of(std::int64_t line) const;
  std::int64_t stride() const { return stride_; }

  void clear();

 private:
  void begin_piece(std::int64_t offset);
  void slow_byte(unsigned char c, std::int64_t offset);
  std::size_t fast_lines(const char* data, std::size_t n);

  std::vector<std::int64_t> checkpoints_;
  std::int64_t stride_ = 16;
  std::int64_t lines_ = 0;      // pieces begun so far
  std::int64_t until_checkpoint_ = 0;  // pieces to begin before the next checkpoint
  std::int64_t offset_ = 0;     // file offset of the next byte fed
  std::size_t piece_len_ = 0;   // characters in the open piece; 0: none open
  bool cr_pending_ = false;     // a CR not yet known to be half of CR LF
  bool ended_ = false;          // the Ctrl-Z mark was seen
};

template <typename Cancel>
LineIndex::Result LineIndex::build(const std::string& host_path, Cancel cancel) {
  clear();
  int err = 0;
  platform::fileops::File in = platform::fileops::open_read(host_path, err);
  if (!in.is_open()) return Result::read_error;
  std::vector<char> block;
  try {
    block.resize(256 * 1024);
    for (;;) {
      const std::int64_t got = in.read(block.data(), block.size());
      if (got < 0) {
        finish();  // the lines read so far stand
        return Result::read_error;
      }
      if (got == 0 || !feed(block.data(), std::size_t(got))) break;
      if (cancel()) return Result::cancelled;
    }
    finish();
  } catch (const std::bad_alloc&) {
    clear();
    return Result::no_memory;
  }
  return Result::done;
}

}  // namespace textproc
