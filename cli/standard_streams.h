#pragma once
#include <functional>
#include <ostream>

#include "engines/byte_stream.h"

// Standard output as an engine's output: a transform's text goes out
// through the same buffer as everything else the run writes there.
namespace cli {

class StdoutSink : public textproc::ByteSink {
 public:
  // `error_of`: the error number of a failed write to `out`, when known.
  StdoutSink(std::ostream& out, std::function<int()> error_of)
      : out_(out), error_of_(std::move(error_of)) {}

  bool write_all(const void* buf, std::size_t n) override;
  bool flush() override;
  int error() const override;

 private:
  std::ostream& out_;
  std::function<int()> error_of_;
};

}  // namespace cli
