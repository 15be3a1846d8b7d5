// The hooks, and the two settings that reach the screen through them: the
// beep tones of SOUND and the pick-list rows of the print choices.
#include "config/config_hooks.h"

#include "config/config.h"
#include "config/config_keys.h"

namespace settings {

ConfigHooks& config_hooks() {
  static ConfigHooks hooks;
  return hooks;
}

void apply_sound() {
  static constexpr BeepTones audible{{{500, 30}, {100, 10}, {0, 0}}};
  static constexpr BeepTones silent{};
  const std::int16_t sound = current().sound;
  if (sound == 0) call_hook(config_hooks().set_beep_tones, audible);
  if (sound == 1) call_hook(config_hooks().set_beep_tones, silent);
}

void take_print_choices(Settings& s) {
  const ConfigHooks& h = config_hooks();
  s.header_choice_text = call_hook(h.header_label, s.pageheader).substr(0, header_choice_text_max);
  call_hook(h.set_header_row, s.pageheader);
  s.printer_device = call_hook(h.port_label, s.printerport).substr(0, printer_device_max);
  call_hook(h.set_port_row, s.printerport);
}

}  // namespace settings
