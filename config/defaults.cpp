#include "config/config.h"
#include "config/config_keys.h"

namespace settings {

int restore_defaults(bool show_notice) {
  static const Settings defaults;
  Settings& s = current();
  // The bound pairs and the print texts typed this run are not part of the defaults.
  for (const NumberKey& k : number_keys) s.*(k.value) = defaults.*(k.value);
  for (const TextKey& k : text_keys) s.*(k.value) = defaults.*(k.value);

  const ConfigHooks& h = config_hooks();
  call_hook(h.set_output_mark, s.scrfilprt);
  take_print_choices(s);
  apply_sound();
  if (show_notice) call_hook(h.show_notice, notice_defaults);
  return 0;
}

}  // namespace settings
