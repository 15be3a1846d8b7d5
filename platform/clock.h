#pragma once

namespace platform {

struct LocalTime {
  int year = 1980, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
};

// All waits and the time of day go through one clock, so tests run without sleeping.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() = 0;
  virtual void sleep_ms(int ms) = 0;
  // Milliseconds from an arbitrary start; only differences count.
  virtual long long ticks_ms() = 0;
};

Clock& clock();
// Replace the clock (tests); nullptr puts the system clock back.
void set_clock(Clock* c);

}  // namespace platform
