// The run's pace: the terminal is asked every few milliseconds whatever the
// speed of the lines, and the clock itself is read only now and then.
#include "runs/run_pace.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

struct CountingClock : platform::Clock {
  long long ms = 1000;
  int reads = 0;
  platform::LocalTime now() override { return {}; }
  void sleep_ms(int n) override { ms += n; }
  long long ticks_ms() override {
    ++reads;
    return ms;
  }
};

struct PaceTest : ::testing::Test {
  CountingClock clock;
  textproc::PaceGate gate;
  void SetUp() override { platform::set_clock(&clock); }
  void TearDown() override { platform::set_clock(nullptr); }
  // Checks until the gate says due (at most `limit`); how many it took.
  int checks_until_due(int interval, int limit, long long ms_per_check = 0) {
    for (int n = 1; n <= limit; ++n) {
      clock.ms += ms_per_check;
      if (gate.due(interval)) return n;
    }
    return -1;
  }
};

TEST_F(PaceTest, AnIntervalOfZeroIsAlwaysDueWithoutReadingTheClock) {
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(gate.due(0));
  EXPECT_EQ(clock.reads, 0);
}

TEST_F(PaceTest, TheFirstCheckAfterARestartAsksAndThenTheIntervalHolds) {
  EXPECT_TRUE(gate.due(5));
  EXPECT_EQ(checks_until_due(5, 100000), -1);  // no time passed: never
  clock.ms += 5;
  const int n = checks_until_due(5, 2000);
  EXPECT_GT(n, 0);
  EXPECT_LE(n, 257);  // the stride never passes 256 checks
  gate.restart();
  EXPECT_TRUE(gate.due(5));
}

TEST_F(PaceTest, FastLinesReadTheClockRarelyAndStillAskEveryFewMilliseconds) {
  gate.due(5);
  // A line every microsecond, 100 ms of them.
  int asks = 0;
  for (int i = 0; i < 100000; ++i) {
    if (i % 1000 == 0) ++clock.ms;
    if (gate.due(5)) ++asks;
  }
  EXPECT_LT(clock.reads, 1000);
  EXPECT_GE(asks, 15);  // about every 5 of the 100 ms
  EXPECT_LE(asks, 21);
}

TEST_F(PaceTest, LinesThatTurnSlowDoNotDelayTheNextAsk) {
  gate.due(5);
  for (int i = 0; i < 100000; ++i) gate.due(5);  // the stride grows to its most
  // From now on each line takes 2 ms: the first reading sees it after at
  // most one stride, and from then on every line asks.
  const int n = checks_until_due(5, 2000, 2);
  EXPECT_GT(n, 0);
  EXPECT_LE(n, 257);
  for (int i = 0; i < 3; ++i) {
    const int next = checks_until_due(5, 100, 2);  // -1 would be "never due"
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 3);
  }
}

}  // namespace
