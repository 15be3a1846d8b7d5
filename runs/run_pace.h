#pragma once

// How often a run reaches the terminal. The key check happens after every
// line, but asking the terminal costs a system call, and pushing the
// screen costs far more than a line of work: the terminal is asked only
// when `key_ms` have passed, the screen refreshed at most every
// `refresh_ms` (and always before any wait for a key). In between the
// answer is "no key". The clock is read only now and then: how many checks
// lie between two readings adapts to how fast the lines go by.
namespace textproc {

struct RunPace {
  int key_ms = 5;       // Esc and Space still act well within 50 ms
  int refresh_ms = 20;  // about 50 screens a second
};
// Tests set both to 0: then every check asks and refreshes, as a run did
// before there was a pace.
inline RunPace run_pace;

class PaceGate {
 public:
  // True when `interval_ms` have passed since the last time it said true
  // (always with an interval of 0; the first time after restart()).
  bool due(int interval_ms) {
    if (started_ && interval_ms > 0 && --countdown_ > 0) return false;  // the usual answer, inline
    return due_by_clock(interval_ms);
  }
  void restart() { started_ = false; }

 private:
  bool due_by_clock(int interval_ms);

  long long last_ = 0;
  int countdown_ = 0;
  int stride_ = 1;            // checks between two readings of the clock
  long long last_read_ = 0;   // when the clock was last read
  bool started_ = false;
};

// The two gates of a run (RunContext holds them).
struct RunGates {
  PaceGate key, refresh;
  // A run (or a pause) starts: the next check asks the terminal at once.
  void restart() {
    key.restart();
    refresh.restart();
  }
};

}  // namespace textproc
