#pragma once
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "engines/line_index.h"
#include "platform/fileops.h"

// The viewer's access to its file: lines read as DOS text mode read them
// (CR LF is one newline, Ctrl-Z ends the file, at most 514 characters a
// line, a longer one in pieces), and the line index that lets it read any
// 21 lines of a file far larger than memory. The index is built as far as
// it is needed: the first screen needs one block of the file, End the whole.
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
  // Goes on with the index until line `line` is known to begin or the file
  // ends (line < 0: to the end); `cancel` is asked after every block read
  // and stops the pass when it returns true (a later call goes on from there).
  template <typename Cancel>
  Index index_to(std::int64_t line, Cancel cancel);
  // The whole file.
  template <typename Cancel>
  Index build_index(Cancel cancel) { return index_to(-1, cancel); }

  // The whole file is indexed: last() is the file's.
  bool indexed() const { return indexed_; }
  // The index of the last line known so far; once indexed(), of the file
  // (an empty file counts as one empty line).
  std::int64_t last() const { return indexed_ ? index_.lines() - 1 : index_.begun() - 1; }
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
  bool scan_block();  // false once the index is complete
  void end_scan();

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t base_ = 0;  // file offset of buf_[0]
  bool at_end_ = false;    // end of file or the Ctrl-Z mark
  std::string path_;
  textproc::LineIndex index_;
  bool indexed_ = false;
  // The index pass reads the file on a handle of its own, so reading lines
  // between its blocks does not disturb it; both go when the index is done.
  platform::fileops::File scan_;
  std::vector<char> scan_buf_;
};

template <typename Cancel>
ViewerText::Index ViewerText::index_to(std::int64_t line, Cancel cancel) {
  try {
    while (!indexed_ && (line < 0 || index_.begun() <= line)) {
      if (!scan_block()) break;
      if (cancel()) return Index::cancelled;
    }
  } catch (const std::bad_alloc&) {
    end_scan();
    index_.clear();
    return Index::no_memory;
  }
  return Index::done;
}

}  // namespace viewer
