#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

// Progress of a long command-line run on standard error, and only where
// that is a terminal: files done, bytes, rate, on one line redrawn at most
// five times a second, from half a second into the run; the line is
// cleared when the run ends.
namespace cli {

class Progress {
 public:
  Progress(std::ostream& err, bool terminal)
      : err_(err), shown_(terminal), start_(std::chrono::steady_clock::now()) {}
  ~Progress() { finish(); }

  // `done` of `count` files are through, `bytes` of input with them.
  void files_done(std::size_t done, std::size_t count, std::int64_t bytes);
  void finish();

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, last_{};
};

}  // namespace cli
