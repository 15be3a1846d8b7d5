#include "cli/run_params.h"

#include <algorithm>

#include "engines/pattern.h"
#include "run_settings/engine_settings.h"

namespace cli {

using namespace textproc;

EngineParams engine_params(const Request& r, const settings::Settings& s,
                           const std::string& password) {
  EngineParams p = engine_params_from(s);
  p.code = r.code;
  p.strip_mode = r.strip_mode;
  p.search_text = r.search_text;
  // As the MUTA form does: a blank new string is an empty one.
  p.replace_text = is_blank(r.replace_text) ? std::string() : r.replace_text;
  p.fgrep.text = r.fgrep_text;
  p.fgrep.op1 = r.fgrep_and[0];
  p.fgrep.op2 = r.fgrep_and[1];
  p.fgrep.group = r.fgrep_group_first;
  p.trunc.trunc_length = r.trunc_length.value_or(80);
  p.trunc.trunc_fill = r.fill_char.has_value();
  p.trunc.trunc_fill_char = r.fill_char.value_or(' ');
  p.scramble.password = password;
  p.backup_suffix = r.backup_suffix;
  return p;
}

PageSettings page_settings(const settings::Settings& s) {
  PageSettings p = page_settings_from(s);
  p.stopeachpage = false;  // no one to press a key between pages
  return p;
}

// A line read (LINELENGTH + 1 characters) behind FGREP's line number, or a
// "File : " heading of a long path.
std::size_t longest_report_text(const settings::Settings& s) {
  const std::size_t line = std::size_t(std::max<int>(s.linelength, 0)) + 1 + 8;
  return std::max<std::size_t>(line, 7 + 4096);
}

}  // namespace cli
