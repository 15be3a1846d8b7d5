#include "cli/cli_texts.h"

#include "platform/fileops.h"

namespace cli {

std::string write_error_text(int err) {
  if (err == 0) return "write error";
  return "write error: " + platform::fileops::error_text(err);
}

}  // namespace cli
