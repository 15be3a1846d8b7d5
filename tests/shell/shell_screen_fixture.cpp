/*
 * Brings up just enough of the program for one of its screens to run in a test: the kit first,
 * then messages, default settings, colours and the start-up windows. SetUp resets the shared
 * settings and ui state, so a test does not inherit what an earlier one changed. TearDown undoes
 * the clock and pace before the kit goes down.
 */
#include "shell_screen_fixture.h"

#include "config/settings.h"
#include "kit/screen.h"
#include "runs/run.h"
#include "runs/run_pace.h"
#include "shell/app.h"
#include "texts/message_file.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace shell_test {

std::string bundled_resource(const std::string& name) {
  return std::string(TEXMILL_TEST_SOURCE_DIR) + "/resources/" + name;
}

void ShellScreenTest::SetUp() {
  KitTest::SetUp();
  platform::set_clock(&clock);
  textproc::run_pace = {0, 0};  // the clock stands still: every key check asks
  ASSERT_TRUE(texts::load_messages(bundled_resource("texmill.msg")));
  settings::current() = settings::Settings{};
  ui::starting_up = 0;
  ui::help_context = 0;
  ui::run_active = 0;
  for (auto [entry, colour] : {std::pair{9, 0x30}, {10, 0x2F}, {19, 0x3F}, {28, 0x70}, {31, 0x1D}})
    kit::pal_set(entry, static_cast<std::uint8_t>(colour), 0x07);
  ui::create_screen_objects();
}

void ShellScreenTest::TearDown() {
  // The clock is a member of the fixture, so the platform must let go of its address before the
  // fixture is destroyed.
  platform::set_clock(nullptr);
  textproc::run_pace = {};
  KitTest::TearDown();
}

int ShellScreenTest::attr_at(int row, int col) const { return kit::screen_cell(row, col).attr; }

}  // namespace shell_test
