#include "shell/splash_file.h"

#include <cstdint>
#include <cstdio>

namespace shell {
namespace {

int word_at(const unsigned char* bytes, int offset) {
  auto value = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return static_cast<std::int16_t>(value);
}

}  // namespace

bool read_splash(const std::string& path, SplashBars& bars) {
  std::FILE* stream = std::fopen(path.c_str(), "rbe");
  if (!stream) return false;
  unsigned char bytes[splash_file_size] = {};
  (void)std::fread(bytes, 1, sizeof bytes, stream);
  // A short file is read as it is; one that cannot be read at all (a
  // directory of that name) is as missing as one that cannot be opened.
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return false;
  for (int k = 0; k < splash_bar_count; ++k)
    bars[k] = SplashBar{word_at(bytes, 6 * k), word_at(bytes, 6 * k + 2), word_at(bytes, 6 * k + 4)};
  return true;
}

}  // namespace shell
