/*
 * Supplies the time of day, waits and a tick count through one replaceable pointer, which starts
 * at the system clock.
 */
#include "platform/clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

class SystemClock : public Clock {
 public:
  LocalTime now() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    return lt;
  }

  void sleep_ms(int ms) override {
    if (ms <= 0) return;
    // 1500 ms becomes 1 s and 500000000 ns; nanosleep writes the unslept rest back into left, so a
    // retry waits only for that.
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // A signal (SIGWINCH on a resize) must not cut a wait short.
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
  }

  long long ticks_ms() override {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

SystemClock system_clock;
Clock* current = &system_clock;

}  // namespace

Clock& clock() { return *current; }

// Only the pointer is kept, so c must outlive its use.
void set_clock(Clock* c) { current = c ? c : &system_clock; }

}  // namespace platform
