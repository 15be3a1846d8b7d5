#include "cli/cli_texts.h"

#include "platform/fileops.h"
#include "platform/translate.h"

#include <string>

namespace cli {

std::string write_error_text(int err) {
  if (err == 0) return platform::tr("write error");
  return platform::tr("write error") + std::string(": ") + platform::fileops::error_text(err);
}

}  // namespace cli
