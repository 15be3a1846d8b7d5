#include <sstream>

#include "config/config.h"
#include "config/config_keys.h"
#include "platform/access.h"
#include "texmill_version.h"

namespace settings {
namespace {

// Readers skip the first line; it only tells a person what the file is.
constexpr std::string_view title_line = "TexMILL setup file  -  TexMILL v" TEXMILL_VERSION " for Linux";
constexpr std::string_view line_end = "\r\n";  // the file keeps the PC's line ends

std::string directory_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

bool write_number_line(std::ostream& stream, std::string_view key, std::int16_t value) {
  return write_text_line(stream, key, std::to_string(value));
}

bool write_text_line(std::ostream& stream, std::string_view key, std::string_view text) {
  stream << key << text << line_end;
  return static_cast<bool>(stream);
}

std::string config_text(const Settings& s) {
  std::ostringstream out;
  out << title_line << line_end;
  for (const NumberKey& k : number_keys) write_number_line(out, k.key, s.*(k.value));
  for (const TextKey& k : text_keys) write_text_line(out, k.key, s.*(k.value));
  return out.str();
}

// The new file is written beside the old one and renamed over it, so a
// failed save never leaves a truncated file; the failure is shown and the
// "saved" notice is not.
int save_config() {
  const ConfigLocation& where = config_location();
  const ConfigHooks& h = config_hooks();
  bool ok = !where.path.empty();
  if (ok && where.create_dir) ok = platform::make_dirs(directory_of(where.path));
  if (ok) ok = platform::replace_file(where.path, config_text(current()));
  if (ok)
    call_hook(h.show_notice, notice_saved);
  else
    call_hook(h.show_error, config_file_error);
  return 0;
}

}  // namespace settings
