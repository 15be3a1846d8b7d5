#pragma once
#include <streambuf>
#include <vector>

// A buffered output stream buffer over a file descriptor (the command line's
// standard output) that keeps the error number of the first failed write,
// so that a write error can be named ("No space left on device") and not
// only noticed. After a failure nothing more is written.
namespace platform {

class FdOutBuf : public std::streambuf {
 public:
  explicit FdOutBuf(int fd, std::size_t size = 1 << 16);
  ~FdOutBuf() override;
  FdOutBuf(const FdOutBuf&) = delete;
  FdOutBuf& operator=(const FdOutBuf&) = delete;

  // The error number of the first failed write; 0 while all went well.
  int error() const { return err_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool drain();
  bool write_out(const char* p, std::size_t n);

  int fd_;
  std::vector<char> buf_;
  int err_ = 0;
};

}  // namespace platform
