#include "shell/splash_file.h"

#include <cstdint>
#include <cstdio>

#include "platform/fileops.h"

namespace shell {
namespace {

int word_at(const unsigned char* bytes, int offset) {
  auto value = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return static_cast<std::int16_t>(value);
}

}  // namespace

bool read_splash(const std::string& path, SplashBars& bars) {
  int err = 0;
  std::FILE* stream = platform::fileops::open_read_stream(path, err);
  if (!stream) return false;
  unsigned char bytes[splash_file_size] = {};
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream);
  // A short file is read as it is; one that cannot be read at all is as
  // missing as one that cannot be opened (or is no regular file).
  const bool failed = got < sizeof bytes && std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return false;
  for (int k = 0; k < splash_bar_count; ++k)
    bars[k] = SplashBar{word_at(bytes, 6 * k), word_at(bytes, 6 * k + 2), word_at(bytes, 6 * k + 4)};
  return true;
}

}  // namespace shell
