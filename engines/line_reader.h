#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/byte_stream.h"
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
  // A stream: a read never waits for more while a whole line is buffered, so
  // a line is handed out as soon as it has arrived.
  LineReader(ByteSource& source, std::size_t max_chars);

  // Called before every read of the input: a filter writes out what it
  // holds before the read may wait for its writer.
  void before_read(std::function<void()> hook) { before_read_ = std::move(hook); }

  // The next line or piece, writable in place and valid until the next call;
  // false at the end of the input (or after a read error: see failed()).
  bool next(char*& line, std::size_t& len);
  bool next(std::string_view& line);

  // The line last handed out ended in CR LF in the file (a DOS line), so
  // its output line ends in CR LF too. For a piece of a longer line this is
  // the end of the line it belongs to, and for a last line without an end
  // the end of the line before, so a newline a transform adds to either
  // keeps the file's style. (A piece whose line end lies beyond what has
  // been read goes with the line before as well.)
  bool ended_in_cr_lf() const { return cr_lf_; }

  // Nothing is left to hand out: the line last handed out ended the input.
  bool input_done() const { return at_end_ && pos_ == end_; }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  // Offset of the Ctrl-Z byte that ended the input, or -1.
  std::int64_t eof_mark_offset() const { return mark_offset_; }
  // Bytes followed the Ctrl-Z mark in what was read (a stream that is not
  // read further cannot tell more).
  bool text_after_mark() const { return text_after_mark_; }

 private:
  void refill();
  bool piece_line_end(const char* p, std::size_t take);

  std::unique_ptr<FileSource> own_source_;  // for a File
  ByteSource& file_;
  std::function<void()> before_read_;
  std::size_t max_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t raw_read_ = 0;  // bytes read from the file so far
  bool at_end_ = false;
  bool cr_lf_ = false;
  bool last_cr_lf_ = false;  // the style of the last line end handed out
  // Looking ahead for the end of a long line, kept relative to pos_ so the
  // bytes of a line are searched once however many pieces it has.
  static constexpr std::size_t unknown = std::size_t(-1);
  std::size_t newline_at_ = unknown;  // offset of the line's newline, when seen
  bool newline_cr_lf_ = false;
  std::size_t no_newline_ = 0;  // bytes known to hold no newline
  int error_ = 0;
  std::int64_t mark_offset_ = -1;
  bool text_after_mark_ = false;
};

}  // namespace textproc
