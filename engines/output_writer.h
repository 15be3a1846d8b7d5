#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/byte_stream.h"
#include "engines/line_reader.h"
#include "platform/fileops.h"

// Buffered output of an engine. Every write's result is checked: after the
// first failure nothing more is written and failed() stays true, so the
// engine can remove the incomplete output instead of keeping it.
namespace textproc {

class OutputWriter {
 public:
  static constexpr std::size_t block_size = 256 * 1024;

  explicit OutputWriter(platform::fileops::File& file);
  explicit OutputWriter(ByteSink& sink);

  // Room for at least n bytes at the end of the buffer; commit() what was used.
  char* reserve(std::size_t n) {
    if (buf_.size() - used_ < n) make_room(n);
    return buf_.data() + used_;
  }
  void commit(std::size_t n) { used_ += n; }
  void write(std::string_view text) {
    if (text.size() >= block_size / 2) {  // a stretch of lines: no copy
      write_now(text);
      return;
    }
    char* dst = reserve(text.size());
    std::memcpy(dst, text.data(), text.size());
    commit(text.size());
  }
  // What is buffered, then `text` as it stands (no copy): for output that
  // is to go out now, such as a stream's piece before the next read.
  void write_now(std::string_view text);
  // Writes what is buffered; false once any write failed.
  bool flush();
  bool failed() const { return failed_; }

 private:
  void make_room(std::size_t n);

  std::unique_ptr<FileSink> own_sink_;  // for a File
  ByteSink& file_;
  RawBuffer buf_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace textproc
