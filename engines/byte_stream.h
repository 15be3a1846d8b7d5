#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/fileops.h"

// What an engine reads and writes: a file, or a stream without a size or a
// name on disk (standard input and output, a pipe, a FIFO). A stream is
// read as it comes: a read returns what is there, without waiting for a
// whole block.
namespace textproc {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes; 0 at the end, -1 on an error (error() says which).
  virtual std::int64_t read(void* buf, std::size_t n) = 0;
  virtual int error() const = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // All n bytes, or false (error() says why).
  virtual bool write_all(const void* buf, std::size_t n) = 0;
  // Hands on what the sink holds, so that a reader at the other end of a
  // pipe sees it now; false on an error.
  virtual bool flush() { return true; }
  virtual int error() const = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(platform::fileops::File& file) : file_(file) {}
  std::int64_t read(void* buf, std::size_t n) override { return file_.read(buf, n); }
  int error() const override { return file_.error(); }

 private:
  platform::fileops::File& file_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(platform::fileops::File& file) : file_(file) {}
  bool write_all(const void* buf, std::size_t n) override { return file_.write_all(buf, n); }
  int error() const override { return file_.error(); }

 private:
  platform::fileops::File& file_;
};

}  // namespace textproc
