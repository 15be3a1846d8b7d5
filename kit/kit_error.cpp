/*
 * Holds a single shared error hook and forwards reports to it; installing one also hands
 * kit_on_init a routine that empties it.
 */
#include "kit/kit_error.h"

#include "kit/screen.h"

namespace kit {
namespace {

ErrorHook& error_hook() {
  static ErrorHook hook;
  return hook;
}

void reset_error_hook() { error_hook() = nullptr; }

}  // namespace

void kit_error_hook(ErrorHook hook) {
  kit_on_init(reset_error_hook);
  error_hook() = std::move(hook);
}

void kit_error(const std::string& operation, int error) {
  if (error_hook()) error_hook()(operation, error);
}

}  // namespace kit
