// The file viewer: index, movement, the top row, search marks.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "kit/image.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "shell/app.h"
#include "ui/global_actions.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "viewer/viewer.h"
#include "viewer/viewer_marks.h"
#include "viewer/viewer_text.h"

namespace runs_test {
namespace {

std::string numbered_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

class ViewerTest : public RunTest {
 protected:
  void TearDown() override {
    viewer::ViewerText::before_background_block = nullptr;
    RunTest::TearDown();
  }
  // The background index pass waits before its first block until released
  // or the view is closed.
  void hold_background() {
    viewer::ViewerText::before_background_block = [this](const std::atomic<bool>& closing) {
      while (!released && !closing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (closing) saw_closing = true;
      ++blocks;
    };
  }
  std::atomic<bool> released{false}, saw_closing{false};
  std::atomic<int> blocks{0};

  // Views `name` with one key per wait, then Esc; returns view_file's result.
  int view(const std::string& name, std::vector<int> keys) {
    keys.push_back(key::esc);
    std::vector<std::vector<int>> batches;
    for (int k : keys) batches.push_back({k});
    at_waits(batches);
    return viewer::view_file(name);
  }
  // Text row r of the viewer window at the latest wait (the last screen
  // before Esc), trailing blanks removed.
  std::string shown(int r) const {
    const std::string& screen = screens.back();
    std::size_t start = 0;
    for (int i = 0; i < 2 + r; ++i) start = screen.find('\n', start) + 1;
    std::string line = screen.substr(start, screen.find('\n', start) - start);
    line = line.substr(3);                      // the border (3 bytes of UTF-8)
    line = line.substr(0, line.rfind("\xe2"));  // and the scroll bar
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  static int marked_cells() {
    kit::ScreenImage* img = ui::objects().viewer_image;
    int n = 0;
    for (int r = 0; r < kit::ms_rows(img); ++r)
      for (int c = 0; c < kit::ms_cols(img); ++c) n += kit::ms_cell(img, r, c).attr == 0x4F;
    return n;
  }
};

TEST_F(ViewerTest, ShowsTheNameOnTheTopRowAndTheFirstLines) {
  make_file("notes.txt", "first\r\nsecond\n");
  EXPECT_EQ(view("notes.txt", {}), 1);
  const std::string top = screens.back().substr(0, screens.back().find('\n'));
  EXPECT_EQ(top.substr(0, field_prompt(1).size()), field_prompt(1));
  EXPECT_EQ(top.substr(11, 9), "notes.txt");
  EXPECT_EQ(shown(0), "first");
  EXPECT_EQ(shown(1), "second");
  EXPECT_EQ(shown(2), "");
}

TEST_F(ViewerTest, WideCharactersAndCombiningMarksShowByWidth) {
  const std::string name = "\u65E5\u672C\u8A9E.txt";
  make_file(name, "\u65E5\u672C\u8A9E|\ncafe\u0301|\n\U0001F600|\n");
  EXPECT_EQ(view(name, {}), 1);
  const std::string top = screens.back().substr(0, screens.back().find('\n'));
  EXPECT_EQ(top.substr(11, name.size()), name);
  EXPECT_EQ(shown(0), "\u65E5\u672C\u8A9E|");  // the bar stands in the seventh column
  EXPECT_EQ(shown(1), "cafe\u0301|");
  EXPECT_EQ(shown(2), "\U0001F600|");
  const kit::ScreenImage* img = ui::objects().viewer_image;
  EXPECT_EQ(kit::ms_cell(img, 0, 6).ch, U'|');
  EXPECT_EQ(kit::ms_cell(img, 1, 4).ch, U'|');
}

TEST_F(ViewerTest, EscPutsBackTheTopRowAndTheStatusLineAndSetsTheListContext) {
  make_file("a.txt", "x\n");
  kit::win_puts(kit::full_screen(), 0, 0, "THE MENU BAR", 7);
  kit::win_puts(ui::objects().status_line, 0, 0, "THE STATUS LINE", 19);
  const std::string before_top = row(0), before_status = row(24);
  view("a.txt", {});
  EXPECT_NE(screens.back().find(status_text(8)), std::string::npos);
  EXPECT_EQ(row(0), before_top);
  EXPECT_EQ(row(24), before_status);
  EXPECT_EQ(row(5).find("x"), std::string::npos);
  EXPECT_EQ(ui::help_context, 3);
}

TEST_F(ViewerTest, AFileThatCannotBeOpenedShowsNothing) {
  at_waits({});
  EXPECT_EQ(viewer::view_file("missing.txt"), 0);
  EXPECT_TRUE(screens.empty());
}

TEST_F(ViewerTest, EscWhileIndexingCancelsTheView) {
  make_file("big.txt", numbered_lines(100));
  kit::win_puts(ui::objects().status_line, 0, 0, "THE STATUS LINE", 19);
  term.feed(key::esc);  // waiting when the index pass starts
  at_waits({});
  EXPECT_EQ(viewer::view_file("big.txt"), 1);
  EXPECT_TRUE(screens.empty());  // the viewer never waited for a key
  EXPECT_EQ(row(24).substr(0, 15), "THE STATUS LINE");
  EXPECT_EQ(row(12).find(notice(18)), std::string::npos);  // the indexing box is gone
  EXPECT_EQ(ui::help_context, 3);
}

TEST_F(ViewerTest, EmptyFileIsOneEmptyLineAndVerticalKeysDoNothing) {
  make_file("empty.txt", "");
  EXPECT_EQ(view("empty.txt", {key::down, key::pgdn, key::end, key::up, key::pgup, key::home}), 1);
  for (int r = 0; r < 21; ++r) EXPECT_EQ(shown(r), "") << r;
}

struct MoveCase {
  std::vector<int> keys;
  int first_line;  // the line number shown on the viewer's first row
};

class ViewerMovesTest : public ViewerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ViewerMovesTest, FiftyLineFile) {
  make_file("fifty.txt", numbered_lines(50));
  view("fifty.txt", GetParam().keys);
  const int first = GetParam().first_line;
  EXPECT_EQ(shown(0), "line " + std::to_string(first));
  EXPECT_EQ(shown(20), "line " + std::to_string(first + 20));
}

using namespace key;
INSTANTIATE_TEST_SUITE_P(
    Rules, ViewerMovesTest,
    ::testing::Values(MoveCase{{}, 1}, MoveCase{{down}, 2}, MoveCase{{down, up}, 1},
                      MoveCase{{up}, 1},
                      MoveCase{{pgdn}, 22},                    // a whole page
                      MoveCase{{pgdn, pgdn}, 30},              // only as far as the last line
                      MoveCase{{pgdn, pgdn, pgdn}, 30},        // at the end: nothing
                      MoveCase{{end}, 30}, MoveCase{{end, down}, 30},
                      MoveCase{{end, pgup}, 9},                // back by 21
                      MoveCase{{end, pgup, pgup}, 1},          // from 8: to the top
                      MoveCase{{end, home}, 1}, MoveCase{{pgdn, up}, 21},
                      // The wheel: three lines a notch, as Down and Up.
                      MoveCase{{wheel_down_notch}, 4},
                      MoveCase{{wheel_down_notch, wheel_down_notch, wheel_up_notch}, 4},
                      MoveCase{{end, wheel_down_notch}, 30},
                      MoveCase{{end, wheel_up_notch}, 27}),
    CaseName());

// Far more lines than one block of the index pass holds: the first screen
// comes before the rest of the file is read.
constexpr int many_lines = 300000;

// The first screen comes while the background pass still has the file
// before it: End there waits under the indexing box, and Esc ends the wait,
// not the pass: the view stays at the top with the viewer's status line,
// and a second End, once the pass has gone on, lands on the last line.
TEST_F(ViewerTest, TheFirstScreenComesBeforeTheWholeIndex) {
  make_file("many.txt", numbered_lines(many_lines));
  hold_background();
  bool box_at_second_end = false;
  term.on_poll = [&] {
    if (released || screens.size() < 2) return;  // not yet at the second End
    box_at_second_end = kit_test::text_plane(0, 0, 25, 80).find(notice(18)) != std::string::npos;
    released = true;
  };
  at_waits({{end, esc}, {end}, {esc}});
  EXPECT_EQ(viewer::view_file("many.txt"), 1);
  ASSERT_EQ(screens.size(), 3u);
  screens.pop_back();
  EXPECT_EQ(shown(0), "line 1");
  EXPECT_EQ(shown(20), "line 21");
  EXPECT_NE(screens.back().find(status_text(8)), std::string::npos);
  EXPECT_EQ(screens.back().find(notice(18)), std::string::npos);
  EXPECT_TRUE(box_at_second_end);
  EXPECT_FALSE(saw_closing);
}

// Whether the background pass is done when the key comes (let go at once)
// or not yet (held until the key waits for it), every move lands on the
// exact line.
TEST_F(ViewerTest, MovesPastTheFirstScreenReachTheExactLines) {
  make_file("many.txt", numbered_lines(many_lines));
  const std::string last = "line " + std::to_string(many_lines);
  const std::string before = "line " + std::to_string(many_lines - 20);
  struct Case {
    std::vector<int> keys;
    std::string top, bottom;
  };
  const Case cases[] = {
      {{end}, before, last},
      {{down}, "line 2", "line 22"},
      {{pgdn}, "line 22", "line 42"},
      {{end, up}, "line " + std::to_string(many_lines - 21), "line " + std::to_string(many_lines - 1)},
      {{end, esc, end}, before, last},  // a wait ended and a second End
      {{end, home, end}, before, last},
  };
  hold_background();
  term.on_poll = [&] {
    if (!screens.empty()) released = true;  // past the first screen's own pass
  };
  for (const bool held : {true, false}) {
    for (const Case& c : cases) {
      std::vector<std::vector<int>> batches;
      // Esc inside a batch lands in the indexing box only while it stands.
      for (std::size_t i = 0; i < c.keys.size(); ++i)
        if (c.keys[i] == esc) {
          if (held) batches.back().push_back(esc);
        } else {
          batches.push_back({c.keys[i]});
        }
      batches.push_back({esc});
      screens.clear();
      released = !held;
      at_waits(batches);
      viewer::view_file("many.txt");
      EXPECT_EQ(shown(0), c.top) << c.keys.size() << (held ? " held" : " let go");
      EXPECT_EQ(shown(20), c.bottom) << c.keys.size() << (held ? " held" : " let go");
    }
  }
}

// Esc or Alt-X while the background pass runs stops it before the view is
// gone or the program ends; the pass reads no block after that.
struct ProgramEnded {};
std::atomic<bool>* g_saw_closing = nullptr;
bool g_closed_before_end = false;

TEST_F(ViewerTest, ClosingWhileThePassRunsStopsIt) {
  make_file("many.txt", numbered_lines(many_lines));
  hold_background();
  EXPECT_EQ(view("many.txt", {}), 1);
  EXPECT_TRUE(saw_closing);
  EXPECT_EQ(blocks, 1);  // the held block was never read

  saw_closing = false;
  blocks = 0;
  g_saw_closing = &saw_closing;
  g_closed_before_end = false;
  ui::set_global_actions({[] {
                            g_closed_before_end = *g_saw_closing;
                            throw ProgramEnded{};
                          },
                          nullptr});
  at_waits({{alt_x}});
  EXPECT_THROW(viewer::view_file("many.txt"), ProgramEnded);
  ui::set_global_actions({});
  EXPECT_TRUE(g_closed_before_end);
  EXPECT_EQ(blocks, 1);
}

TEST_F(ViewerTest, TabsAreExpandedAndRightScrollsTheView) {
  settings::current().tab_width = 4;
  make_file("tabs.txt", "a\tb\n");
  view("tabs.txt", {});
  EXPECT_EQ(shown(0), "a   b");
  view("tabs.txt", {right, right});
  EXPECT_EQ(shown(0), "  b");
  view("tabs.txt", {});  // the next view starts at column 0 again
  EXPECT_EQ(shown(0), "a   b");
}

TEST_F(ViewerTest, TabStopsCountCellsNotBytes) {
  settings::current().tab_width = 4;
  // é is two bytes and one cell, 日 three bytes and two cells: X stands in
  // the same column after each.
  make_file("cells.txt", "ab\tX\n\xC3\xA9\tX\ne\xCC\x81\tX\n\xE6\x97\xA5\tX\nabcd\tX\n");
  view("cells.txt", {});
  EXPECT_EQ(shown(0), "ab  X");
  EXPECT_EQ(shown(1), "\xC3\xA9   X");
  EXPECT_EQ(shown(2), "e\xCC\x81   X");  // a combining mark takes no cell
  EXPECT_EQ(shown(3), "\xE6\x97\xA5  X");
  EXPECT_EQ(shown(4), "abcd    X");       // a tab always moves at least one column
}

TEST_F(ViewerTest, SearchMarksMatchesAndShiftF2ClearsThem) {
  make_file("s.txt", "Hello hello\nnothing\n");
  at_waits({{f2}, {'h', 'e', 'l', 'l', 'o', enter}, {down}, {shift_f2}, {esc}});
  ASSERT_EQ(viewer::view_file("s.txt"), 1);
  // At the wait after F2: both words marked, the notice on the top row.
  const std::string after_search = screens[screens.size() - 3];
  EXPECT_NE(after_search.find("SF2 Search OFF"), std::string::npos);
  EXPECT_EQ(screens.back().find("SF2 Search OFF"), std::string::npos);
  EXPECT_EQ(marked_cells(), 0);
  EXPECT_EQ(viewer::search_text, "hello");
}

TEST_F(ViewerTest, SearchStaysOnWhileMovingAndMarksNewRows) {
  std::string text = numbered_lines(21) + "xyz here\n";
  make_file("m.txt", text);
  viewer::search_text.clear();
  at_waits({{f2}, {'x', 'y', 'z', enter}, {down}, {esc}});
  // Checked at the Esc wait: the marks of row 20 are in the image still.
  kit::key_hook([this](int phase) {
    if (phase == 0) screens.push_back(std::to_string(marked_cells()));
    return 0;
  });
  viewer::view_file("m.txt");
  EXPECT_EQ(screens[screens.size() - 2], "0");  // "xyz" is line 22: not on show yet
  EXPECT_EQ(screens.back(), "3");
}

struct MarkCase {
  std::string line, text;
  std::vector<int> marked;  // columns
};

class MarkTest : public RunTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, MarksWithoutBackingUp) {
  kit::ScreenImage* img = kit::ms_create(2, 8, 9);
  const MarkCase& c = GetParam();
  const std::vector<kit::Cell> cells = kit::text_cells(c.line, 0x30);
  for (std::size_t i = 0; i < cells.size(); ++i) kit::ms_put(img, int(i / 8), int(i % 8), cells[i]);
  viewer::mark_matches(img, 0, 2, c.text, 0x4F);
  std::vector<int> marked;
  for (int i = 0; i < 16; ++i)
    if (kit::ms_cell(img, i / 8, i % 8).attr == 0x4F) marked.push_back(i);
  kit::ms_free(img);
  EXPECT_EQ(marked, c.marked) << c.line << " / " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkTest,
    ::testing::Values(MarkCase{"aab", "ab", {}},           // the failed "aa" hides the match
                      MarkCase{"xab", "ab", {1, 2}},
                      MarkCase{"ABab", "ab", {0, 1, 2, 3}},  // letters regardless of case
                      MarkCase{"aaa", "aa", {0, 1}},         // no overlapping matches
                      MarkCase{"abcdefgab", "gab", {6, 7, 8}},  // a match across the row end
                      MarkCase{"abcdefgh", "gh ", {6, 7}},      // trailing blanks removed
                      MarkCase{"abc", "  ", {}},                // a blank text marks nothing
                      MarkCase{"abcdefg", "fgx", {}},           // the range ends first
                      // Wide characters: both cells of each; a combining mark is part of its cell.
                      MarkCase{"x\u65E5\u672Cy", "\u65E5\u672C", {1, 2, 3, 4}},
                      MarkCase{"\u65E5\u672C\u65E5\u672C", "\u672C\u65E5", {2, 3, 4, 5}},
                      MarkCase{"cafe\u0301!", "e\u0301!", {3, 4}},
                      MarkCase{"Andr\u00E9", "\u00C9", {}}),   // only A-Z fold
    CaseName());

}  // namespace
}  // namespace runs_test
