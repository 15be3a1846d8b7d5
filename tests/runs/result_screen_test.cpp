// The result screen: where it opens, and every key of its table.
#include <string>
#include <vector>

#include "kit/window.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/run.h"
#include "shell/app.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"

namespace runs_test {
namespace {

// Drives the result screen with scripted keys and checks which part of the report it shows. A test
// first fills the report through report(), then browse() hands over the keys and returns the
// window's origin as a (row, column) pair. The fixture's result_origins gathers the origins met on
// the way, its front being the opening position. shown() reads the screen itself, so a test can
// tell that the text moved along with the origin.
class ResultScreenTest : public RunTest {
 protected:
  // A report of `n` lines "line 1" .. "line n" on the screen destination.
  void report(int n) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(textproc::out_open(report_run), 1);
    for (int i = 1; i <= n; ++i) textproc::out_text(report_run, "line " + std::to_string(i) + "\n");
  }
  // The result screen with these keys, then Space; the origin after the last key.
  std::pair<int, int> browse(std::vector<int> keys) {
    // Space ends the screen, so result_screen returns. With no keys given, the result is the
    // opening origin.
    keys.push_back(key::space);
    std::vector<std::vector<int>> batches;
    // One key per wait, so the origin recorded at the wait for Space is the one the last key left.
    for (int k : keys) batches.push_back({k});
    at_waits(batches);
    textproc::result_screen(report_run);
    return result_origins.back();
  }
  // Text row r of the result window as the screen shows it.
  static std::string shown(int r) {
    std::string t = kit_test::text_plane(10 + r, 1, 1, 78);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
};

TEST_F(ResultScreenTest, ReportOfTwelveLinesOpensAtTheTopAndEndPutsTheLastLineThere) {
  report(12);
  EXPECT_EQ(browse({key::end}), std::make_pair(11, 0));
  EXPECT_EQ(result_origins.front(), std::make_pair(0, 0));
  EXPECT_EQ(shown(0), "line 12");
}

TEST_F(ResultScreenTest, LongReportKeepsTheLastFortyEightLinesAndOpensAtRowThirtySix) {
  report(60);
  const std::vector<std::string> rows = result_image_rows();
  // ASSERT, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(rows.size(), 48u);
  EXPECT_EQ(rows.front(), "line 13");
  EXPECT_EQ(rows.back(), "line 60");
  EXPECT_EQ(browse({}), std::make_pair(36, 0));
  EXPECT_EQ(shown(0), "line 49");
  EXPECT_EQ(shown(11), "line 60");
  EXPECT_EQ(report_run.result_wrapped, 1);
}

// The keys start from the opening position, which depends on lines; top and left are the origin
// expected after the last key.
struct KeyCase {
  const char* what;
  int lines;
  std::vector<int> keys;
  int top, left;
};

class ResultKeysTest : public ResultScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ResultKeysTest, MovesTheViewAsTheTableSays) {
  const KeyCase& c = GetParam();
  report(c.lines);
  EXPECT_EQ(browse(c.keys), std::make_pair(c.top, c.left)) << c.what;
}

using namespace key;
// Twenty lines open at row 20 - 12 = 8 and thirty at 18, which is where cases without Home start.
// Down is bounded by row 36, not by the report's length: four presses take the twenty-line report
// from 8 to 12, and even an empty one moves to row 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultKeysTest,
    ::testing::Values(
        KeyCase{"PgUp from row 8 does nothing", 20, {pgup}, 8, 0},
        KeyCase{"PgUp from row 12 goes to row 0", 20, {down, down, down, down, pgup}, 0, 0},
        KeyCase{"PgUp from 36 goes to 24", 60, {pgup}, 24, 0},
        KeyCase{"PgUp twice from 36 goes to 12", 60, {pgup, pgup}, 12, 0},
        KeyCase{"PgUp three times from 36 goes to 0", 60, {pgup, pgup, pgup}, 0, 0},
        KeyCase{"PgDn stops at 36", 60, {home, pgdn, pgdn, pgdn, pgdn}, 36, 0},
        KeyCase{"Down stops at 36", 60, {down}, 36, 0},
        KeyCase{"Up stops at 0", 12, {up}, 0, 0},
        KeyCase{"End on five lines puts line 5 at the top", 5, {end}, 4, 0},
        KeyCase{"End on thirty lines shows the last twelve", 30, {home, end}, 18, 0},
        KeyCase{"End on an empty report is refused and the view stays", 0, {end}, 0, 0},
        KeyCase{"after a refused End, Down starts from the view", 0, {end, down}, 1, 0},
        KeyCase{"Right and Left", 5, {right, right, left}, 0, 1},
        KeyCase{"Left stops at 0", 5, {left}, 0, 0},
        KeyCase{"Ctrl-End goes to column 434 and Right stops there", 5, {ctrl_end, right}, 0, 434},
        KeyCase{"Ctrl-Home goes back to column 0", 5, {ctrl_end, ctrl_home}, 0, 0},
        KeyCase{"Home goes to the corner", 30, {right, home}, 0, 0},
        KeyCase{"End also goes back to column 0", 30, {right, end}, 18, 0},
        KeyCase{"other keys do nothing", 30, {'x', enter, f2}, 18, 0},
        KeyCase{"a notch of the wheel is three rows", 30, {home, wheel_down_notch}, 3, 0},
        KeyCase{"the wheel back up", 30, {wheel_up_notch, wheel_up_notch}, 12, 0},
        KeyCase{"the wheel up stops at 0", 30, {home, wheel_down_notch, wheel_up_notch,
                                                wheel_up_notch}, 0, 0}),
    CaseName());

TEST_F(ResultScreenTest, SpaceLeavesAndEscLeavesAndAborts) {
  report(3);
  browse({});
  EXPECT_EQ(report_run.aborted, 0);
  // Set up by hand, since browse() would append a Space after the Esc.
  at_waits({{key::esc}});
  textproc::result_screen(report_run);
  EXPECT_EQ(report_run.aborted, 1);
}

TEST_F(ResultScreenTest, ShowsTheResultScreenStatusAndContext) {
  report(3);
  at_waits({{key::space}});
  textproc::result_screen(report_run);
  // The status line is looked for in the screen captured at the wait, while help_context is read
  // after the return and still holds 6.
  EXPECT_NE(screens.back().find(status_text(9)), std::string::npos);
  EXPECT_EQ(ui::help_context, 6);
}

}  // namespace
}  // namespace runs_test
