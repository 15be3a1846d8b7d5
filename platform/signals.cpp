/*
 * Keeps the cleanup pointer in an atomic, so a signal handler reads it whole.
 */
#include "platform/signals.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<void (*)()> cleanup{nullptr};
}

void set_emergency_cleanup(void (*fn)()) { cleanup.store(fn); }

void run_emergency_cleanup() {
  if (void (*fn)() = cleanup.load()) fn();
}

}  // namespace platform
