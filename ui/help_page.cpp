/*
 * Shows the help page of the current help_context, waits for one key and takes the page down.
 * help_on_help borrows the same routine by switching the context for the length of the call.
 */
#include "ui/help_page.h"

#include "kit/image.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/language.h"
#include "ui/global_actions.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"

namespace ui {
namespace {

// Page file of each help context; context 0 has none.
const char* const page_files[8] = {
    nullptr, "texmill.mnu", "texmill.frm", "texmill.chl", "texmill.viw", "texmill.fvw", "texmill.rvw",
    "texmill.hl!",
};

}  // namespace

int show_help_page() {
  // Keeps the index inside page_files and off its null entry 0.
  if (help_context <= help_none || help_context > help_help) return 1;
  ScreenObjects& o = objects();
  kit::ms_clear(o.page_image);
  bool cursor_shown = kit::cur_visible();
  kit::cur_hide();
  std::string path = platform::localized_file(resources().resource_dir, page_files[help_context]);
  // The window is not up yet, so a failed read has only the cursor to put back.
  if (!kit::ms_rd(path, o.page_image)) {
    if (cursor_shown) kit::cur_restore();
    return 1;
  }
  kit::win_origin(o.page_window, 0, 0);
  kit::win_up(o.page_window);
  int k = kit::key_get();
  // Does not return, so the clean-up below is skipped on Alt-X.
  if (k == key::alt_x) end_program();
  if (k == key::alt_z) dos_shell();
  if (cursor_shown) kit::cur_restore();
  kit::win_dn(o.page_window);
  return 1;
}

int help_on_help() {
  int remembered = help_context;
  help_context = help_help;
  show_help_page();
  help_context = remembered;
  return -1;
}

}  // namespace ui
