#include "runs/run_pace.h"

#include <algorithm>

#include "platform/clock.h"

namespace textproc {

namespace {
// A line is at most 513 characters, so even a slow one (a report line
// drawn in the result window) costs microseconds: 256 of them between two
// readings stay far below the 50 ms a key may wait.
constexpr int most_stride = 256;
}  // namespace

bool PaceGate::due_by_clock(int interval_ms) {
  if (interval_ms <= 0) return true;
  const long long now = platform::clock().ticks_ms();
  if (!started_) {
    started_ = true;
    last_ = last_read_ = now;
    stride_ = 1;
    countdown_ = stride_;
    return true;
  }
  // Aim at a reading about every millisecond: closer readings double the
  // stride, farther ones cut it in proportion (lines that suddenly got
  // slower must not delay a key).
  const long long gap = now - last_read_;
  if (gap < 1) stride_ = std::min(stride_ * 2, most_stride);
  else if (gap > 1) stride_ = int(std::max<long long>(stride_ / gap, 1));
  last_read_ = now;
  countdown_ = stride_;
  if (now - last_ < interval_ms) return false;
  last_ = now;
  return true;
}

}  // namespace textproc
