// The questions asked before a run, by subprogram code.
#include "config/settings.h"
#include "engines/engine_params.h"
#include "engines/pattern.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/text.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "ui/popups.h"
#include "ui/status.h"

namespace textproc {

namespace {

// Forms show the forms' status line (and help context) while they run.
int run_form(kit::Form* f) {
  ui::show_status(ui::status_forms);
  const int status = kit::fm_run(f);
  ui::show_status(ui::status_menus);
  return status;
}

}  // namespace

bool ask_muta(RunAnswers& a) {
  // An empty search text would match everywhere; the form comes back until
  // the user types one or leaves with Esc.
  for (;;) {
    if (run_form(run_forms().muta) != kit::accepted) return false;
    if (is_blank(a.replace_text)) a.replace_text.clear();
    if (!is_blank(a.search_text)) return true;
    ui::show_error(ui::error_empty_search);
  }
}

bool ask_strip_mode(RunAnswers& a) {
  a.strip_mode = 9;
  ui::strip_mode_box(&a.strip_mode);
  return a.strip_mode != 9;
}

bool ask_truncate(RunAnswers& a) {
  kit::Form* f = run_forms().truncate;
  a.trunc_fill_char.assign(1, ' ');  // not = " ": GCC 12 warns falsely (-Wrestrict) on that form
  kit::fld_range(kit::fm_field(f, 0), 1, settings::current().linelength);
  return run_form(f) == kit::accepted;
}

bool ask_password(int code, RunAnswers& a) {
  kit::Form* f = run_forms().password;
  a.password = std::string(8, ' ');
  const bool unscramble = code == code_unscramble;
  if (unscramble) kit::fm_move(f, 13, 30);
  const int status = run_form(f);
  kit::key_forget();  // the letters typed stay in the key queues otherwise, for the whole run
  if (unscramble) kit::fm_move(f, 12, 30);
  kit::st_rtrim(a.password);
  return status == kit::accepted && !a.password.empty();
}

void wipe_password(RunAnswers& a) {
  kit::st_wipe(a.password);
  kit::fm_wipe(run_forms().password);
  kit::key_forget();  // the letters typed are still in the key queues
}

bool ask_fgrep() {
  kit::Form* f = run_forms().fgrep;
  ui::show_status(ui::status_forms);
  kit::fm_up(f);
  int status = 0;
  do {
    status = kit::fm_proc(f);
  } while (status != kit::accepted && status != kit::escaped);
  kit::obj_dn(f);
  ui::show_status(ui::status_menus);
  return status == kit::accepted;
}

}  // namespace textproc
