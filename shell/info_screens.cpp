// The about screen, the settings screen and the goodbye screen.
#include "shell/info_screens.h"

#include <cstdio>
#include <string>

#include "config/settings.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "shell/app.h"
#include "texts/messages.h"
#include "ui/screen_objects.h"
#include "ui/status.h"
#include "texmill_version.h"

namespace shell {
namespace {

using texts::Group;

// The about screen's lines and the goodbye screen's lines in the tenth group.
constexpr int about_first = 5, about_lines = 15;
// The about screen uses messages 5 to 19, so this range starts right after it and covers 20 to 22.
// A longer about text would run into it.
constexpr int goodbye_first = 20;

// Information screens take only Esc; Alt-X and Alt-Z keep working.
void wait_for_esc() {
  // Every other key is dropped. After dos_shell returns, the loop reads the next key, so the
  // information window stays up until Esc.
  for (;;) {
    int k = kit::key_get();
    if (k == key::esc) return;
    if (k == key::alt_x) shutdown();
    if (k == key::alt_z) dos_shell();
  }
}

// Any nonzero value counts as on: 0 picks message 23, and both 1 and 7 pick 24.
const std::string& on_off(int v) { return texts::msg(Group::further, v == 0 ? 23 : 24); }
const std::string& yes_no(int v) { return texts::msg(Group::further, v == 0 ? 25 : 26); }

// Three is a minimum width: 8 gives two blanks and "8", while 1000 keeps all four digits.
std::string right3(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", v);
  return buf;
}

// Codes 1, 2 and 3 pick messages 27, 28 and 29. Any other code leaves the value blank.
std::string destination_name(int scrfilprt) {
  switch (scrfilprt) {
    case 1:
    case 2:
    case 3: return texts::msg(Group::further, 26 + scrfilprt);
    default: return "";
  }
}

}  // namespace

int about_screen() {
  ui::show_status(ui::status_close);
  kit::Window* w = ui::objects().about_window;
  kit::win_clear(w);
  kit::win_up(w);
  for (int n = about_first; n < about_first + about_lines; ++n) {
    kit::win_print(w, texts::fill(texts::msg(Group::further, n), {TEXMILL_VERSION}));
    kit::win_print(w, "\n");
  }
  wait_for_esc();
  kit::win_dn(w);
  ui::show_status(ui::status_menus);
  return -1;
}

// Labels and values are two parallel lists joined only by row number, so a new setting needs its
// message and its value at the same index.
int settings_screen() {
  const settings::Settings& s = settings::current();
  ui::show_status(ui::status_close);
  kit::Window* w = ui::objects().settings_window;
  kit::win_clear(w);
  kit::win_up(w);
  for (int row = 0; row < 16; ++row) kit::win_puts(w, row, 1, texts::msg(Group::settings_display, row), 28);
  // The order must follow the settings_display messages. Row 12 is inverted: a formatprint of 0
  // shows the "on" word, a nonzero one the "off" word.
  const std::string values[16] = {
      s.file_spec,          on_off(s.caseflag),        s.wild_character,
      right3(s.tab_width),  s.output_file,             s.extention,
      s.directory,          right3(s.linelength),      yes_no(s.extentionflag),
      yes_no(s.dirflag),    destination_name(s.scrfilprt), on_off(s.immselflag),
      on_off(s.formatprint != 0 ? 0 : 1), yes_no(s.embspaceflag), yes_no(s.date_time),
      on_off(s.sound),
  };
  for (int row = 0; row < 16; ++row) kit::win_puts(w, row, 29, values[row], 10);
  // Rows 0, 4 and 6 hold the file specification, output file and directory. These fills come after
  // the values and touch attributes only, so the text stays and the field shows its full width
  // even when the value is short.
  kit::win_fill(w, 0, 29, 12, ' ', 10, kit::fill_attrs);
  kit::win_fill(w, 4, 29, 40, ' ', 10, kit::fill_attrs);
  kit::win_fill(w, 6, 29, 44, ' ', 10, kit::fill_attrs);
  wait_for_esc();
  kit::win_dn(w);
  ui::show_status(ui::status_menus);
  return 0;
}

// The three lines go on rows 1, 3 and 5. Nothing here waits for a key or takes the window down; it
// is still up on return.
void goodbye_screen() {
  kit::Window* w = ui::objects().goodbye_window;
  kit::win_clear(w);
  kit::win_up(w);
  for (int i = 0; i < 3; ++i)
    kit::win_puts_centred(w, 1 + 2 * i, texts::fill(texts::msg(Group::further, goodbye_first + i), {TEXMILL_VERSION}),
                          24);
}

}  // namespace shell
