/*
 * Forwards to the kit's key flush; page_pause_report calls it around result_screen.
 */
#include "kit/keys.h"
#include "runs/run.h"

namespace textproc {

void flush_keyboard() { kit::key_flush(); }

}  // namespace textproc
