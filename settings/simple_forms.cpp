// The forms that change one setting and ask nothing more.
#include "config/config_line.h"
#include "config/settings.h"
#include "kit/form.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "ui/status.h"

namespace settings {
namespace {


int run_with_status(kit::Form* f) {
  ui::show_status(ui::status_forms);
  kit::fm_run(f);
  ui::show_status(ui::status_menus);
  return 0;
}

}  // namespace

int edit_wild_character() { return run_with_status(settings_forms().wild_character); }
int edit_tab_width() { return run_with_status(settings_forms().tab_width); }

// EXTENTION is held in upper case, as DOS names are, however the form ended.
int edit_extension() {
  ui::show_status(ui::status_forms);
  kit::fm_run(settings_forms().extension);
  upper_ascii(current().extention);
  ui::show_status(ui::status_menus);
  return 0;
}

// This form leaves the status line alone.
int edit_line_length() {
  kit::fm_run(settings_forms().line_length);
  return 0;
}

}  // namespace settings
