#include "cli/cli_texts.h"

#include <cstdio>

#include "platform/fileops.h"
#include "platform/translate.h"

#include <string>

namespace cli {

std::string write_error_text(int err) {
  if (err == 0) return platform::tr("write error");
  return platform::tr("write error") + std::string(": ") + platform::fileops::error_text(err);
}

}  // namespace cli

namespace cli {

std::string progress_text(std::size_t done, std::size_t count, std::int64_t bytes,
                          double seconds) {
  char text[96];
  const double mb = double(bytes) / 1e6;
  std::snprintf(text, sizeof text, "%zu of %zu files, %.1f MB, %.1f MB/s", done, count, mb,
                seconds > 0 ? mb / seconds : 0.0);
  return text;
}

}  // namespace cli
