/*
 * Collects what a run needs from the current settings and the run's own variables into plain
 * structs, and turns an input name into a host path. engine_params() fills the struct from the
 * settings first and then sets the run's values on top; the other order would lose them.
 */
#include "textproc/run_params.h"

#include "platform/dos.h"
#include "settings/record/settings.h"
#include "textproc/run.h"
#include "textproc/run_forms.h"
#include "textproc/run_settings/engine_settings.h"

namespace textproc {

EngineParams engine_params(int code) {
  const settings::Settings& s = settings::current();
  EngineParams p = engine_params_from(s);
  p.code = code;
  p.strip_mode = strip_mode;
  p.search_text = search_text;
  p.replace_text = replace_text;
  p.fgrep.text = {fgrep_text1, fgrep_text2, fgrep_text3};
  p.fgrep.op1 = fgrep_op1 != 0;
  p.fgrep.op2 = fgrep_op2 != 0;
  p.fgrep.group = fgrep_group != 0;
  p.trunc.trunc_length = trunc_length;
  p.trunc.trunc_fill = trunc_fill != 0;
  // The form keeps text without trailing blanks: an empty fill character is the blank.
  p.trunc.trunc_fill_char = trunc_fill_char.empty() ? ' ' : trunc_fill_char[0];
  p.scramble.password = password;
  p.progress_every_line = code == code_print && s.scrfilprt == 3;
  return p;
}

OutputNaming output_naming() {
  const settings::Settings& s = settings::current();
  return OutputNaming{s.dirflag, s.extentionflag, s.directory, s.extention};
}

std::string input_host_path(const std::string& name) {
  std::string dir = platform::dos::host_path(platform::dos::current_dir_with_root());
  // The test for empty comes first because back() on an empty string is undefined.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + name;
}

}  // namespace textproc
