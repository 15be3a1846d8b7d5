#pragma once
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

// The viewer's access to its file: lines read as DOS text mode read them
// (CR LF is one newline, Ctrl-Z ends the file, at most 514 characters a
// line, a longer one in pieces), and the table of line start offsets that
// lets it read any 21 lines of a file far larger than memory.
namespace textproc {

class ViewerText {
 public:
  static constexpr std::size_t max_line = 514;
  static constexpr std::size_t max_lines = std::size_t(1) << 24;

  ViewerText() = default;
  ViewerText(const ViewerText&) = delete;
  ViewerText& operator=(const ViewerText&) = delete;
  ~ViewerText() { close(); }

  // An ordinary file only (a FIFO or a device could hang the viewer).
  bool open(const std::string& host_path);
  void close();

  enum class Index { done, cancelled, no_memory };
  // One pass over the file; `cancel` is asked every few thousand lines and
  // ends the pass when it returns true. At most max_lines are indexed.
  template <typename Cancel>
  Index build_index(Cancel cancel);

  // The index of the last line: an empty file counts as one empty line.
  int last() const { return int(offsets_.size()) - 1; }
  // Reads line i (0..last()) with its newline, if it has one.
  void read_line(int i, std::string& line);
  // The line after the one just read.
  void read_next(std::string& line);

 private:
  int get();
  int peek();
  void seek(std::int64_t offset);
  std::int64_t offset() const { return base_ + std::int64_t(pos_); }
  bool read_text_line(std::string& line);
  bool index_step();

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t base_ = 0;  // file offset of buf_[0]
  bool at_end_ = false;    // end of file or the Ctrl-Z mark
  std::vector<std::int64_t> offsets_;
  std::string scratch_;
};

template <typename Cancel>
ViewerText::Index ViewerText::build_index(Cancel cancel) {
  offsets_.clear();
  seek(0);
  try {
    for (std::size_t n = 0; !at_end_ && offsets_.size() < max_lines; ++n) {
      if ((n & 4095) == 0 && cancel()) return Index::cancelled;
      if (!index_step()) break;
    }
    if (offsets_.empty()) offsets_.push_back(0);
  } catch (const std::bad_alloc&) {
    offsets_.clear();
    offsets_.shrink_to_fit();
    return Index::no_memory;
  }
  return Index::done;
}

}  // namespace textproc
