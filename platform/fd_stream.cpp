#include "platform/fd_stream.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

FdOutBuf::FdOutBuf(int fd, std::size_t size) : fd_(fd), buf_(size) {
  setp(buf_.data(), buf_.data() + buf_.size());
}

FdOutBuf::~FdOutBuf() { drain(); }

bool FdOutBuf::write_out(const char* p, std::size_t n) {
  while (n > 0 && err_ == 0) {
    const ssize_t put = ::write(fd_, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      err_ = put < 0 ? errno : EIO;
      break;
    }
    p += put;
    n -= std::size_t(put);
  }
  return err_ == 0;
}

bool FdOutBuf::drain() {
  const std::size_t n = std::size_t(pptr() - pbase());
  setp(buf_.data(), buf_.data() + buf_.size());
  return n == 0 ? err_ == 0 : write_out(buf_.data(), n);
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdOutBuf::sync() { return drain() ? 0 : -1; }

std::streamsize FdOutBuf::xsputn(const char* s, std::streamsize n) {
  const std::size_t room = std::size_t(epptr() - pptr());
  if (std::size_t(n) <= room && std::size_t(n) < buf_.size() / 2) {
    traits_type::copy(pptr(), s, std::size_t(n));
    pbump(int(n));
    return n;
  }
  // Larger than the room left, or large enough to go out by itself (a copy
  // would only add a pass over it): what is buffered, then the piece itself.
  if (!drain() || !write_out(s, std::size_t(n))) return 0;
  return n;
}

}  // namespace platform
