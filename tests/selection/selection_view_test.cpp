// The selected-file list and its view.
#include <string>
#include <vector>

#include "kit/memfile.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"
#include "shell/app.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

std::string numbered(int i) {
  return std::string("file") + (i < 10 ? "0" : "") + std::to_string(i);
}

class SelectedFiles : public SelectionTest {
 protected:
  // n files, all marked (IMMSELFLAG 0), plus a directory row.
  void list_marked(int n) {
    for (int i = 1; i <= n; ++i) make_file(numbered(i));
    make_dir("dir");
    rows_for("*.*", 0);
  }
  static Rows selected_rows() {
    Rows rows;
    const kit::MemFile* sel = ui::objects().selected_files;
    for (int r = 0; r < kit::mf_rows(sel); ++r) rows.push_back(kit::mf_rowget(sel, r));
    return rows;
  }
  // The right border of the selection window (column 39) while it is browsed:
  // the bar's track or thumb instead of the border line.
  bool scroll_bar_seen() const {
    const std::string s = seen_screen("file01");
    if (s.empty()) return false;
    std::size_t at = 0;
    for (int r = 0; r < 10; ++r) at = s.find('\n', at) + 1;
    const char32_t cell = kit::decode(s.substr(at, s.find('\n', at) - at))[39];
    EXPECT_TRUE(cell == U'│' || cell == U'░' || cell == U'█') << static_cast<int>(cell);
    return cell != U'│';
  }
  // The screen row of the bar's thumb in a screen seen while browsing; -1 when none.
  static int thumb_row(const std::string& screen) {
    std::size_t at = 0;
    for (int r = 0; at < screen.size(); ++r) {
      const std::size_t end = screen.find('\n', at);
      const std::u32string row = kit::decode(screen.substr(at, end - at));
      if (row.size() > 39 && row[39] == U'█') return r;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return -1;
  }
};

TEST_F(SelectedFiles, KeepsTheOrderOfTheFileListWithTheMarkBlanked) {
  make_file("zeta");
  make_file("Alpha");
  make_file("mid dle");
  rows_for("*.*", 1);
  kit::MemFile* fl = ui::objects().file_list;
  kit::mf_rowrpl(fl, 3, marked("zeta"));
  kit::mf_rowrpl(fl, 1, marked("Alpha"));
  ui::rebuild_selection();
  EXPECT_EQ(selected_rows(), (Rows{"*FILES", "  Alpha", "  zeta"}));
  EXPECT_EQ(ui::selected_count(), 2);
  EXPECT_EQ(ui::selected_name(1), "Alpha");
  EXPECT_EQ(ui::selected_name(2), "zeta");
  EXPECT_EQ(ui::selected_name(3), "");
}

TEST_F(SelectedFiles, NothingMarkedGivesAnEmptySelection) {
  list_marked(0);
  make_file("x");
  rows_for("*.*", 1);
  ui::rebuild_selection();
  EXPECT_EQ(selected_rows(), Rows{"*FILES"});
  EXPECT_EQ(ui::selected_count(), 0);
}

TEST_F(SelectedFiles, TheViewShowsTheNamesWithoutTheKeywordRow) {
  list_marked(3);
  term.feed({key::esc});
  EXPECT_EQ(selection::view_selection(), 0);
  const std::string s = seen_screen("file01");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.find("*FILES"), std::string::npos);
  EXPECT_TRUE(seen(status_text(4)));
  EXPECT_EQ(selected_rows(), (Rows{"  file01", "  file02", "  file03"}));
  // Readers rebuild first, so the missing keyword row harms no one.
  ui::rebuild_selection();
  EXPECT_EQ(ui::selected_count(), 3);
  // Esc hid the window.
  EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80).find("file01"), std::string::npos);
}

// A name wider than the window ends in » in its last column, as the file
// list marks it; a name that fits does not.
TEST_F(SelectedFiles, ALongNameIsCutWithTheMarkTheFileListShows) {
  const std::string long_name(50, 'n');
  make_file(long_name);
  make_file("short");
  rows_for("*.*", 0);
  term.feed({key::esc});
  selection::view_selection();
  const std::string s = seen_screen("nnnn");
  ASSERT_FALSE(s.empty());
  auto row_with = [&](const std::string& text) {
    std::size_t at = s.find(text);
    const std::size_t start = s.rfind('\n', at) + 1;
    return kit::decode(s.substr(start, s.find('\n', at) - start));
  };
  const std::u32string cut = row_with("nnnn"), whole = row_with("short");
  ASSERT_GT(cut.size(), 39u);
  EXPECT_EQ(cut[38], U'\u00BB');  // the window's last column, before the border
  EXPECT_EQ(cut[37], U'n');
  EXPECT_NE(whole[38], U'\u00BB');
}

// F10 ends the view as Esc does; the window must not stay behind on the
// menu screen, where nothing would ever take it away again.
TEST_F(SelectedFiles, F10EndsTheViewAndTakesTheWindowAway) {
  list_marked(3);
  term.feed({key::f10});
  EXPECT_EQ(selection::view_selection(), 0);
  EXPECT_TRUE(seen("file01"));
  EXPECT_FALSE(kit::win_shown(ui::objects().selection_window));
  EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80).find("file01"), std::string::npos);
  EXPECT_EQ(ui::help_context, 1);
}

TEST_F(SelectedFiles, TwentyNamesNeedNoScrollBar) {
  list_marked(20);
  term.feed({key::esc});
  selection::view_selection();
  EXPECT_FALSE(scroll_bar_seen());
}

TEST_F(SelectedFiles, TheTwentyFirstNameBringsTheScrollBarForGood) {
  list_marked(21);
  term.feed({key::esc});
  selection::view_selection();
  EXPECT_TRUE(scroll_bar_seen());

  screens.clear();
  rows_for("*.*", 1);
  kit::mf_rowrpl(ui::objects().file_list, 2, marked("file01"));
  term.feed({key::esc});
  selection::view_selection();
  EXPECT_TRUE(scroll_bar_seen());
}

// The track runs from row 3 to row 19 of the window's right border.
TEST_F(SelectedFiles, TheThumbFollowsTheNamesOnShow) {
  list_marked(25);
  term.feed({key::end, key::esc});
  selection::view_selection();
  EXPECT_EQ(thumb_row(seen_screen("file01")), 3);
  EXPECT_EQ(thumb_row(seen_screen("file25")), 19);
}

TEST_F(SelectedFiles, TheViewScrollsToTheLastName) {
  list_marked(25);
  term.feed({key::end, key::esc});
  selection::view_selection();
  EXPECT_TRUE(seen("file25"));
}

}  // namespace
}  // namespace selection_test
