#pragma once
// The runs' screens without the whole program: a fresh kit on a scripted
// terminal, the bundled messages, the start-up windows, the run and output
// forms, default settings, and a temporary directory that is drive C: and
// the current directory. Keys can be queued up front (they reach the first
// keyboard poll of a run) or handed out only when the program waits for a
// key (at_waits), which is how a user answers the result screen after a run.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "runs/run_state.h"
#include "support/kit_fixture.h"

namespace runs_test {

class FakeClock : public platform::Clock {
 public:
  platform::LocalTime now() override { return {2026, 12, 22, 9, 5, 7}; }
  void sleep_ms(int ms) override { slept_ms += ms; }
  long long ticks_ms() override { return slept_ms; }
  long long slept_ms = 0;
};

// In a batch of at_waits: a notch of the wheel (over the middle of the
// screen), not a key.
constexpr int wheel_down_notch = -2001, wheel_up_notch = -2002;

class RunTest : public kit_test::KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each batch of keys is fed when the program next waits for a key; a wait
  // with no batch left fails the test.
  void at_waits(std::vector<std::vector<int>> batches);
  // Files of the current directory (drive C:'s root).
  void make_file(const std::string& name, const std::string& bytes);
  std::string read_file(const std::string& name) const;
  bool file_exists(const std::string& name) const;
  // Marks these names in the file list, as the browser would have.
  void select(const std::vector<std::string>& names);

  std::string row(int r) const { return kit_test::text_plane(r, 0, 1, 80); }
  // Screens seen whenever the program waited for a key, oldest first.
  bool seen(const std::string& text) const;
  std::string seen_screen(const std::string& text) const;
  int waits_left() const { return int(batches_.size()); }

  std::string root;
  // A run of the test's own, for tests that drive the report output
  // without the batch driver.
  textproc::RunContext report_run;
  std::vector<std::string> screens;
  std::vector<std::pair<int, int>> result_origins;  // result window's (top, left) at each wait
  FakeClock clock;

 private:
  std::deque<std::vector<int>> batches_;
  std::string saved_cwd_;
};

// Names of parameterised cases: case0, case1, ...
struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return "case" + std::to_string(info.index);
  }
};

// The bundled message texts.
std::string notice(int n);
std::string field_prompt(int n);
std::string error_text(int n);   // error number n
std::string status_text(int n);  // status-line message n
std::string label(int n);

// Report lines of a run on the screen: the result image's rows as text,
// trailing blanks removed, up to the last non-empty row.
std::vector<std::string> result_image_rows();

}  // namespace runs_test
