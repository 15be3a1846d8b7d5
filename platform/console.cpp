/*
 * Recognises a Linux console, sounds tones on it and reads its lock LEDs, all through ioctls on
 * the caller's descriptor.
 */
#include "platform/console.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <cstring>

namespace platform::console {

bool is_console(int fd) {
  const char* term = std::getenv("TERM");
  if (!term || std::strncmp(term, "linux", 5) != 0) return false;
  char type = 0;
  // TERM can be carried over a remote login, so the descriptor must answer too.
  return ioctl(fd, KDGKBTYPE, &type) == 0;
}

bool tone(int fd, int hz, int ms) {
  constexpr long pit_hz = 1193180;  // the PC timer's input clock
  if (hz < 20) hz = 20;             // keeps the divisor in 16 bits
  if (ms > 0xFFFF) ms = 0xFFFF;
  // Duration goes in the high 16 bits, divisor in the low: 440 Hz gives 2711.
  unsigned long arg = (static_cast<unsigned long>(ms) << 16) | static_cast<unsigned long>(pit_hz / hz);
  return ioctl(fd, KDMKTONE, arg) == 0;
}

bool read_leds(int fd, LockState& out) {
  char leds = 0;
  if (ioctl(fd, KDGETLED, &leds) != 0) return false;
  out.caps = (leds & LED_CAP) != 0;
  out.num = (leds & LED_NUM) != 0;
  out.scroll = (leds & LED_SCR) != 0;
  return true;
}

}  // namespace platform::console
