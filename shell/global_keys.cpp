// Alt-X, Alt-Z and Shift-F1 work in every menu, form, list, view and the
// help window.
#include "kit/keys.h"
#include "kit/shortage.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "ui/global_actions.h"
#include "ui/help_page.h"
#include "ui/status.h"

namespace shell {
namespace {

// A result that lets every kind of kit loop go on (see kit/keys.h).
constexpr int keep_running = 1;

int end_program(kit::Object*) { shutdown(); }
int shell_key(kit::Object*) {
  dos_shell();
  return keep_running;
}
int help_page_key(kit::Object*) {
  ui::show_help_page();
  return keep_running;
}
int help_on_help_key(kit::Object*) {
  ui::help_on_help();
  return keep_running;
}

}  // namespace

void bind_global_keys() {
  ui::set_global_actions({shutdown, dos_shell});
  kit::set_shortage_handler([] { ui::show_error(ui::error_out_of_memory); });
  using kit::KeyTable;
  for (KeyTable t : {KeyTable::menus, KeyTable::forms, KeyTable::lists, KeyTable::browse, KeyTable::help,
                     KeyTable::arrows}) {
    kit::key_bind(t, key::alt_x, end_program);
    kit::key_bind(t, key::alt_z, shell_key);
  }
  for (KeyTable t : {KeyTable::menus, KeyTable::forms, KeyTable::lists, KeyTable::browse})
    kit::key_bind(t, key::shift_f1, help_page_key);
  kit::key_bind(KeyTable::help, key::shift_f1, help_on_help_key);
}

}  // namespace shell
