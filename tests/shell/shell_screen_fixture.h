#pragma once
// The shell's screens without the whole program: a fresh kit, the bundled
// messages, the start-up windows and default settings; a clock that never sleeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "support/kit_fixture.h"

namespace shell_test {

class FakeClock : public platform::Clock {
 public:
  platform::LocalTime now() override { return time; }
  void sleep_ms(int ms) override { slept_ms += ms; }
  long long ticks_ms() override { return slept_ms; }
  platform::LocalTime time{2026, 12, 22, 9, 5, 7};
  long long slept_ms = 0;
};

class ShellScreenTest : public kit_test::KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string row_text(int row) const { return kit_test::text_plane(row, 0, 1, 80); }
  // Colour byte of a cell of the kit's screen.
  int attr_at(int row, int col) const;
  FakeClock clock;
};

std::string bundled_resource(const std::string& name);

}  // namespace shell_test
