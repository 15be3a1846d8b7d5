/*
 * Connects the configuration code to the screens through callbacks and settles the configuration
 * file's path, both of which start-up does before loading the configuration.
 */
#include "shell/settings_glue.h"

#include "config/config.h"
#include "kit/sound_time.h"
#include "settings/settings_forms.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/program_state.h"
#include "ui/status.h"

namespace shell {

void connect_settings_to_screens() {
  settings::ConfigHooks& h = settings::config_hooks();
  h.show_notice = [](int n) { ui::show_notice(n); };
  h.show_error = [](int n) { ui::show_error(n); };
  h.set_output_mark = [](int scrfilprt) { ui::set_output_mark(scrfilprt); };
  // Row 0 is label 40; port labels start at 46. fill_pick_rows in start-up uses the same numbers,
  // so change them together.
  h.header_label = [](int row) { return texts::msg(texts::Group::label, 40 + row); };
  h.port_label = [](int row) { return texts::msg(texts::Group::label, 46 + row); };
  h.set_header_row = settings::set_header_list_row;
  h.set_port_row = settings::set_port_list_row;
  h.set_beep_tones = [](const settings::BeepTones& tones) {
    for (int i = 0; i < 3; ++i) kit::snd_set_beep(i, tones[i].frequency_hz, tones[i].duration_cs);
  };
  h.clear_starting_up = [] { ui::starting_up = 0; };
  settings::locate_config(ui::resources().resource_dir);
  // Replaces the path find_resources had assumed with the one locate_config settled on.
  ui::resources().config_path = settings::config_location().path;
}

}  // namespace shell
