/*
 * Merges the settings record with the answers to a run's questions into the parameters an engine
 * works from, and picks out the settings that decide output names. Both are read at the moment of
 * the call, so the questions come first.
 */
#include "runs/run_params.h"

#include "config/settings.h"
#include "engines/subprograms.h"
#include "run_settings/engine_settings.h"
#include "runs/run.h"
#include "runs/run_forms.h"

namespace textproc {

EngineParams engine_params(int code, const RunAnswers& a) {
  const settings::Settings& s = settings::current();
  EngineParams p = engine_params_from(s);
  p.code = code;
  p.strip_mode = a.strip_mode;
  p.search_text = a.search_text;
  p.replace_text = a.replace_text;
  p.fgrep.text = {a.fgrep_text1, a.fgrep_text2, a.fgrep_text3};
  p.fgrep.op1 = a.fgrep_op1 != 0;
  p.fgrep.op2 = a.fgrep_op2 != 0;
  p.fgrep.group = a.fgrep_group != 0;
  p.trunc.trunc_length = a.trunc_length;
  p.trunc.trunc_fill = a.trunc_fill != 0;
  // The form keeps text without trailing blanks: an empty fill character is the blank.
  p.trunc.trunc_fill_char = a.trunc_fill_char.empty() ? ' ' : a.trunc_fill_char[0];
  // A second copy of the password: run_asked_batch wipes this one after the files, wipe_password
  // the one in the answers.
  p.scramble.password = a.password;
  p.progress_every_line = subprogram(code).printed && s.scrfilprt == 3;
  return p;
}

OutputNaming output_naming() {
  const settings::Settings& s = settings::current();
  return OutputNaming{s.dirflag, s.extentionflag, s.directory, s.extention};
}


}  // namespace textproc
