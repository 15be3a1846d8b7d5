#include "kit/keys.h"
#include "kit/sound_time.h"
#include "settings/settings.h"
#include "textproc/run.h"

namespace textproc {

void error_beep() {
  if (settings::current().sound == 0) kit::snd_tone(500, 35);
}

void flush_keyboard() { kit::key_flush(); }

}  // namespace textproc
