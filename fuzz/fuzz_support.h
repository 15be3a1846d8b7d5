#pragma once
// What the harnesses share: taking parameters off the front of the fuzzer's
// bytes, a private scratch directory for readers that want a file, and a
// check that stops the run with a message a person can act on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Reads small values off the front of the input; once it runs out, every
// value is 0 and the rest is empty.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size)
      : p_(reinterpret_cast<const char*>(data)), n_(size) {}
  std::uint8_t byte() { return n_ ? (--n_, static_cast<std::uint8_t>(*p_++)) : 0; }
  // A value in lo..hi (hi - lo below 65536).
  int in_range(int lo, int hi);
  bool flag() { return byte() & 1; }
  // Up to max bytes, the length taken from the input first.
  std::string text(std::size_t max);
  std::string_view rest() const { return {p_, n_}; }
  bool empty() const { return n_ == 0; }

 private:
  const char* p_;
  std::size_t n_;
};

// This process's own scratch directory (made on first use, under TMPDIR or
// /tmp), so parallel fuzzers never share a file.
const std::string& scratch_dir();
// `bytes` written to scratch_dir()/name; returns its path.
std::string scratch_file(const std::string& name, std::string_view bytes);
std::string read_whole_file(const std::string& path);

// Bytes made readable for a failure message: C escapes for the others.
std::string shown(std::string_view bytes);

// A broken property: prints what and where, then aborts, which the fuzzer
// and the replay both count as a failure.
[[noreturn]] void fail(const char* file, int line, const std::string& what);

}  // namespace fuzz

#define FUZZ_CHECK(cond, what)                               \
  do {                                                       \
    if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, (what));   \
  } while (0)
