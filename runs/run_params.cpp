#include "runs/run_params.h"

#include "config/settings.h"
#include "run_settings/engine_settings.h"
#include "runs/run.h"
#include "runs/run_forms.h"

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


}  // namespace textproc
