#pragma once

namespace platform {

// One emergency cleanup, run by the fatal-signal handler (SIGTERM, SIGHUP, ...)
// before the process dies. It must be async-signal-safe. nullptr removes it.
void set_emergency_cleanup(void (*fn)());
// Called from the signal handler; does nothing when no cleanup is set.
void run_emergency_cleanup();

}  // namespace platform
