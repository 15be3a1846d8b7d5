/*
 * Hands textproc's keyboard flush straight on to the kit layer.
 */
#include "kit/keys.h"
#include "textproc/run.h"

namespace textproc {

void flush_keyboard() { kit::key_flush(); }

}  // namespace textproc
