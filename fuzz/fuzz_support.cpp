/*
 * Supplies the harnesses with values cut from the input, files in a scratch directory made once
 * per process, and a failure exit that aborts. Values are consumed in call order, so reordering a
 * harness's calls changes what a stored input means.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzz {

// With 1..10 the span is 10, so a byte of 25 gives 1 + 5 = 6. Spans above 256 use two bytes;
// exhausted input gives lo.
int Bytes::in_range(int lo, int hi) {
  const unsigned span = static_cast<unsigned>(hi - lo) + 1;
  const unsigned raw = byte() | (span > 256 ? unsigned(byte()) << 8 : 0u);
  return lo + static_cast<int>(raw % span);
}

// A length byte of 200 with max 40 becomes 200 % 41 = 36, then is cut to the bytes left.
std::string Bytes::text(std::size_t max) {
  std::size_t len = byte();
  if (len > max) len %= max + 1;
  if (len > n_) len = n_;
  std::string s(p_, len);
  p_ += len;
  n_ -= len;
  return s;
}

const std::string& scratch_dir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/texmill-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so templ holds the real path afterwards.
    if (!::mkdtemp(templ.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    // Removed when the process ends normally (the replay); a fuzzer stopped
    // by a crash leaves it for the person reading the crash.
    static std::string for_exit = templ;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(for_exit, ec);
    });
    return templ;
  }();
  return dir;
}

std::string scratch_file(const std::string& name, std::string_view bytes) {
  const std::string path = scratch_dir() + "/" + name;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  // Tested after close(), which flushes, so a late write error is caught too.
  if (!f) fail(__FILE__, __LINE__, "cannot write scratch file " + path);
  return path;
}

std::string read_whole_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string shown(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += char(c);
    } else if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

void fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
