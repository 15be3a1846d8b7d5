#include "shell/help_setup.h"

#include "kit/help_window.h"
#include "kit/mf_load.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "shell/app.h"
#include "texts/messages.h"
#include "ui/program_state.h"

namespace shell {
namespace {

constexpr int help_rows = 500;
// Rows 16 to 22, above the description line: five lines of 78 characters.
constexpr int place_row = 16, place_rows = 7;
// Alt-F1: rows 7 to 22, fourteen lines.
constexpr int zoom_row = 7, zoom_rows = 16;
constexpr int title_message = 6, title_attr = 17, title_centred = 2;
constexpr int shadow_attr = 23;

}  // namespace

bool start_help() {
  kit::help_install();
  return platform::dos::file_size(ui::resources().help_path) >= 0;
}

void load_help() {
  // An unreadable or over-long file installs nothing; the window is set up
  // all the same and shows "No help available".
  kit::mf_load(ui::resources().help_path, help_rows);
  kit::Window* w = kit::help_window();
  kit::win_place(w, place_row, 0, place_rows, kit::cols);
  kit::scr_region(zoom_row, 0, zoom_rows, kit::cols);
  kit::win_title(w, texts::msg(texts::Group::window_title, title_message), title_attr, title_centred);
  kit::win_sbars(w, true, true, false);
  kit::win_shadow(w, shadow_attr, 0);
  kit::help_texts(texts::msg(texts::Group::further, 38), texts::msg(texts::Group::further, 39),
                  texts::msg(texts::Group::further, 40));
}

}  // namespace shell
