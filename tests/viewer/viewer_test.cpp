// The file viewer: index, movement, the top row, search marks.
#include <string>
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
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "viewer/viewer.h"
#include "viewer/viewer_marks.h"

namespace runs_test {
namespace {

std::string numbered_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

class ViewerTest : public RunTest {
 protected:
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

TEST_F(ViewerTest, TheFirstScreenComesBeforeTheWholeIndex) {
  make_file("many.txt", numbered_lines(many_lines));
  // End at the first screen brings up the indexing box, and Esc there
  // cancels the End: the view stays at the top, the viewer's status line
  // back. Had the file been indexed already, End and Esc would have ended
  // the view at the first wait.
  at_waits({{end, esc}, {esc}});
  EXPECT_EQ(viewer::view_file("many.txt"), 1);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(shown(0), "line 1");
  EXPECT_EQ(shown(20), "line 21");
  EXPECT_NE(screens.back().find(status_text(8)), std::string::npos);
  EXPECT_EQ(screens.back().find(notice(18)), std::string::npos);
}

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
      {{end, esc, end}, before, last},  // a cancelled End and a second one
      {{end, home, end}, before, last},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<int>> batches;
    // Esc inside a batch lands in the indexing box only while it stands.
    for (std::size_t i = 0; i < c.keys.size(); ++i)
      if (c.keys[i] == esc) batches.back().push_back(esc);
      else batches.push_back({c.keys[i]});
    batches.push_back({esc});
    screens.clear();
    at_waits(batches);
    viewer::view_file("many.txt");
    EXPECT_EQ(shown(0), c.top) << c.keys.size();
    EXPECT_EQ(shown(20), c.bottom) << c.keys.size();
  }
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
