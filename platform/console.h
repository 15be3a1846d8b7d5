#pragma once
#include "platform/terminal.h"

// The Linux text console, the one terminal that can sound tones and report
// the keyboard LEDs (through its ioctls).
namespace platform::console {

// fd is the console's descriptor; false for anything that is not a console.
bool is_console(int fd);
// A tone of hz for ms milliseconds; false when the console refused.
bool tone(int fd, int hz, int ms);
// Caps, Num and Scroll Lock as the LEDs show them; false when unreadable.
bool read_leds(int fd, LockState& out);

}  // namespace platform::console
