/*
 * Turns the stream's state into the sink's success results and error numbers.
 */
#include "cli/standard_streams.h"

#include <cerrno>

namespace cli {

bool StdoutSink::write_all(const void* buf, std::size_t n) {
  out_.write(static_cast<const char*>(buf), std::streamsize(n));
  return out_.good();
}

bool StdoutSink::flush() {
  out_.flush();
  return out_.good();
}

int StdoutSink::error() const {
  // With no callback, or one returning 0, the result is EIO, never 0.
  const int err = error_of_ ? error_of_() : 0;
  return err != 0 ? err : EIO;
}

}  // namespace cli
