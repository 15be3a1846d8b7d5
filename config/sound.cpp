/*
 * Hands the beep tones for the current sound setting to a hook; values other than 0 and 1 call
 * none.
 */
#include "config/config.h"

namespace settings {

void apply_sound() {
  static constexpr BeepTones audible{{{500, 30}, {100, 10}, {0, 0}}};
  static constexpr BeepTones silent{};
  const std::int16_t sound = current().sound;
  if (sound == 0) call_hook(config_hooks().set_beep_tones, audible);
  if (sound == 1) call_hook(config_hooks().set_beep_tones, silent);
}

}  // namespace settings
