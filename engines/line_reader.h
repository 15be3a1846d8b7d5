#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engines/byte_stream.h"
#include "platform/fileops.h"

// Reads a text file as DOS text mode did, in big blocks: CR LF becomes "\n"
// and a Ctrl-Z byte ends the input. A line of up to `max_chars` characters,
// its newline included, is handed out whole; a longer one arrives as
// consecutive pieces of max_chars characters, so memory stays bounded
// whatever the length of a line (the engines read with whole_line_limit and
// treat the pieces as one line). Lines are handed out in place, without a
// copy and without allocating.
namespace textproc {

// A byte buffer left uninitialised: a file of a few bytes must not pay for
// clearing megabytes (a run over many small files did, per file).
class RawBuffer {
 public:
  explicit RawBuffer(std::size_t n) : bytes_(new char[n]), size_(n) {}
  char* data() { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

class LineReader {
 public:
  static constexpr std::size_t block_size = 256 * 1024;
  // The longest line the engines take whole; a longer one they stream.
  static constexpr std::size_t whole_line_limit = 1024 * 1024;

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

  // The piece last handed out begins its line / ends it (its newline, or the
  // end of the input). A whole line does both.
  bool line_begins() const { return begins_; }
  bool line_ends() const { return !continues_; }

  // The complete lines read ahead, from the next line's start up to and
  // including the last newline in the buffer, raw: CR LF not yet joined, so
  // a caller that finds a stretch of them unchanged writes it as it stands
  // and skip()s it. Empty in the middle of a long line and when no newline
  // is in reach (the last line, or one longer than the buffer): next() then.
  char* whole_lines(std::size_t& len);
  // Passes over the first n bytes of whole_lines() (a whole number of lines).
  void skip(std::size_t n) {
    if (n == 0) return;
    pos_ += n;
    // The style of the last line passed over, for a last line without an end.
    last_cr_lf_ = n >= 2 && buf_[pos_ - 2] == '\r';
  }
  // The file offset of the next byte to hand out.
  std::int64_t offset() const { return base_ + std::int64_t(pos_); }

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
  RawBuffer buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t raw_read_ = 0;  // bytes read from the file so far
  std::int64_t base_ = 0;      // the file offset of buf_[0]
  bool at_end_ = false;
  bool cr_lf_ = false;
  bool last_cr_lf_ = false;  // the style of the last line end handed out
  bool begins_ = true;
  bool continues_ = false;  // the piece last handed out has more of its line after it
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
