#include <cerrno>

#include "platform/dos.h"

namespace platform::dos {

namespace {

std::function<void(int)>& handler() {
  static std::function<void(int)> h;
  return h;
}

// The program's handler selects a drive again, which may itself fail; one
// critical error at a time, so a dead drive cannot recurse for ever.
bool in_handler = false;

}  // namespace

void set_critical_error_handler(std::function<void(int code)> h) { handler() = std::move(h); }

void raise_critical_error(int code) {
  if (in_handler || !handler()) return;
  in_handler = true;
  handler()(code);
  in_handler = false;
}

int critical_code_of_errno(int err, bool writing) {
  switch (err) {
    case EROFS:
      return 0;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return 2;
    case EIO:
      return writing ? 10 : 11;
    case EMEDIUMTYPE:
    case EREMOTEIO:
    case ESTALE:
    case ENOLINK:
    case ECOMM:
      return 12;
    default:
      return -1;
  }
}

bool raise_for_errno(int err, bool writing) {
  int code = critical_code_of_errno(err, writing);
  if (code < 0) return false;
  raise_critical_error(code);
  return true;
}

}  // namespace platform::dos
