#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/fileops.h"

// Reads a text file as DOS text mode did, in big blocks: CR LF becomes "\n",
// a Ctrl-Z byte ends the input, and a line is read with a limit of
// `max_chars` characters (LINELENGTH+1) including its newline, so a longer
// line arrives as consecutive pieces of max_chars characters. Lines are
// handed out in place, without a copy and without allocating.
namespace textproc {

class LineReader {
 public:
  static constexpr std::size_t block_size = 256 * 1024;

  LineReader(platform::fileops::File& file, std::size_t max_chars);

  // The next line or piece, writable in place and valid until the next call;
  // false at the end of the input (or after a read error: see failed()).
  bool next(char*& line, std::size_t& len);
  bool next(std::string_view& line);

  // The line last handed out ended in CR LF in the file (a DOS line), so
  // its output line ends in CR LF too.
  bool ended_in_cr_lf() const { return cr_lf_; }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  // Offset of the Ctrl-Z byte that ended the input, or -1.
  std::int64_t eof_mark_offset() const { return mark_offset_; }

 private:
  void refill();

  platform::fileops::File& file_;
  std::size_t max_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t raw_read_ = 0;  // bytes read from the file so far
  bool at_end_ = false;
  bool cr_lf_ = false;
  int error_ = 0;
  std::int64_t mark_offset_ = -1;
};

}  // namespace textproc
