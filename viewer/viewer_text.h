#pragma once
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "engines/line_index.h"

// The viewer's access to its file: lines read as DOS text mode read them
// (CR LF is one newline, Ctrl-Z ends the file, at most 514 characters a
// line, a longer one in pieces), and the line index that lets it read any
// 21 lines of a file far larger than memory.
namespace viewer {

class ViewerText {
 public:
  static constexpr std::size_t max_line = textproc::LineIndex::max_piece;

  ViewerText() = default;
  ViewerText(const ViewerText&) = delete;
  ViewerText& operator=(const ViewerText&) = delete;
  ~ViewerText() { close(); }

  // An ordinary file only (a FIFO or a device could hang the viewer).
  bool open(const std::string& host_path);
  void close();

  enum class Index { done, cancelled, no_memory };
  // One pass over the file; `cancel` is asked after every block read and
  // ends the pass when it returns true.
  template <typename Cancel>
  Index build_index(Cancel cancel);

  // The index of the last line: an empty file counts as one empty line.
  std::int64_t last() const { return index_.lines() - 1; }
  // Reads line i (0..last()) with its newline, if it has one.
  void read_line(std::int64_t i, std::string& line);
  // The line after the one just read.
  void read_next(std::string& line);

 private:
  int get();
  int peek();
  void seek(std::int64_t offset);
  std::int64_t offset() const { return base_ + std::int64_t(pos_); }
  bool read_text_line(std::string& line);

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t base_ = 0;  // file offset of buf_[0]
  bool at_end_ = false;    // end of file or the Ctrl-Z mark
  std::string path_;
  textproc::LineIndex index_;
  bool indexed_ = false;
};

template <typename Cancel>
ViewerText::Index ViewerText::build_index(Cancel cancel) {
  indexed_ = false;
  switch (index_.build(path_, cancel)) {
    case textproc::LineIndex::Result::done: indexed_ = true; return Index::done;
    case textproc::LineIndex::Result::cancelled: return Index::cancelled;
    case textproc::LineIndex::Result::no_memory: return Index::no_memory;
    // The file was readable a moment ago; what could be read is shown.
    case textproc::LineIndex::Result::read_error: indexed_ = true; return Index::done;
  }
  return Index::done;
}

}  // namespace viewer
