#include "shell/app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "platform/translate.h"
#include "runs/run.h"
#include "shell/info_screens.h"
#include "shell/menus.h"
#include "shell/spine.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace shell {
namespace {

ExitFn g_exit = [](int code) { std::exit(code); };

// Held from start-up and given back when memory has run out, so that
// putting the terminal back and saying why find room.
std::unique_ptr<char[]>& end_reserve() {
  static std::unique_ptr<char[]> reserve;
  return reserve;
}

}  // namespace

SpineState& spine() {
  static SpineState state;
  return state;
}
void set_exit_function(ExitFn fn) { g_exit = fn ? fn : [](int code) { std::exit(code); }; }

namespace {

void say_goodbye() {
  ui::ScreenObjects& o = ui::objects();
  if (ui::menus().bar) kit::obj_dn(ui::menus().bar);
  kit::win_dn(o.status_line);
  kit::win_dn(o.top_line);
  kit::win_dn(o.description_line);
  kit::vid_mode_set(spine().start_video_mode);
  kit::win_dn(kit::full_screen());
  goodbye_screen();
  platform::dos::select_drive(spine().start_drive);
  platform::dos::change_dir(spine().start_dir);
  kit::cur_set(23, 0);
  // The goodbye window stays on the user's terminal; its shadow would only
  // grey whatever the user had there, so it is not kept.
  kit::Window* bye = o.goodbye_window;
  kit::kit_keep_on_exit({kit::win_row(bye), kit::win_col(bye), 9, 42});
}

}  // namespace

void shutdown() {
  // The program ends either way: without room for the goodbye screen it
  // ends as a shortage does, not back in the screen it was leaving.
  try {
    say_goodbye();
    kit::kit_restore();
  } catch (const std::bad_alloc&) {
    end_short_of_memory();
  }
  g_exit(0);
  std::abort();  // an exit function must not return
}

void fatal_resource_error(int kind) {
  // No message file to take the words from: the catalogue's, or English.
  const char* said = platform::tr(kind == 1 ? N_("Error reading TEXMILL.MSG !!")
                                            : N_("Error reading TEXMILL.SCN !!"));
  kit::win_puts(kit::full_screen(), 24, 0, std::string(80, ' '), 24);
  kit::win_puts_centred(kit::full_screen(), 24, said, 24);
  // The cursor stays on the line, so that what follows it on the terminal
  // comes below: where the file was looked for and how to name the folder.
  kit::cur_set(24, 0);
  kit::kit_keep_on_exit({24, 0, 1, 80});
  kit::kit_restore();
  const std::string& path = kind == 1 ? ui::resources().message_path : ui::resources().splash_path;
  const platform::dos::ResourceHint hint = platform::dos::resource_hint_parts(path);
  std::fprintf(stderr, "\ntexmill: %s\n", texts::fill(platform::tr(hint.form), {hint.file}).c_str());
  g_exit(1);
  std::abort();
}

void keep_end_reserve() {
  if (!end_reserve()) end_reserve().reset(new (std::nothrow) char[64 << 10]);
}

void end_short_of_memory() {
  end_reserve().reset();
  try {
    kit::kit_restore();
  } catch (const std::bad_alloc&) {
    // Not even room to give the terminal back here: the exit handlers
    // restore it as the process ends.
  }
  std::fprintf(stderr, "texmill: %s\n", platform::tr("out of memory"));
  g_exit(1);
  std::abort();
}

int exit_item() {
  quit_requested = 1;
  return kit::end_menu;
}

void critical_error_handler(int code) {
  if (code == 66) code = 11;
  if (code == 67) code = 12;
  if (code < 0 || code > 12) code = 13;
  kit::Window* w = ui::objects().error_window;
  if (!w) return;  // before the windows exist there is nothing to show it in
  int k = ui::error_window_key(texts::msg(texts::Group::critical_error, code));
  kit::win_dn(w);
  if (spine().error_drive > 1 && spine().error_drive != platform::dos::current_drive())
    platform::dos::select_drive(spine().error_drive);
  if (k == key::alt_x) shutdown();
}

int dos_shell() {
  if (ui::help_context == 5) return 0;
  ui::ScreenObjects& o = ui::objects();
  bool cursor_was_visible = kit::cur_visible();
  kit::win_save(kit::full_screen());
  kit::vid_clear();
  kit::win_up(o.shell_window);
  kit::win_puts_centred(o.shell_window, 1, texts::msg(texts::Group::notice, 19), 24);
  kit::win_puts_centred(o.shell_window, 3, texts::msg(texts::Group::notice, 20), 24);
  kit::cur_set(14, 0);
  kit::Window* sw = o.shell_window;
  kit::kit_shell_suspend({{kit::win_row(sw), kit::win_col(sw), 7, 42}}, 14, 0);
  platform::dos::run_command_interpreter();
  kit::kit_shell_resume();
  kit::win_dn(o.shell_window);
  kit::win_unsave(kit::full_screen());
  if (!cursor_was_visible) kit::cur_hide();
  return 0;
}

}  // namespace shell
