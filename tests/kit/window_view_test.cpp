// Windows that show a screen image or a memory file: view origin, scrolling
// into a full image, scroll bars, and browsing a memory file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/image.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::lines;
using kit_test::text_plane;

std::string row_of(const kit::ScreenImage* ms, int row, int ncols) {
  std::u32string text;
  for (int c = 0; c < ncols; ++c) text += kit::ms_cell(ms, row, c).ch;
  return kit::utf8(text);
}

// The image has 48 rows of 20 columns. The window has 14 rows of 22 columns at screen row 9,
// column 0, and its border leaves 12 by 20 cells inside. The view's top left cell is therefore
// screen row 10, column 1, and the last origin that still fills the view is row 48 - 12 = 36.
class ViewTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    image = kit::ms_create(48, 20, 20);
    result = kit::win_create(9, 0, 14, 22, 20, kit::Border::single);
    kit::win_image(result, image);
  }
  // The test made the image, so it frees it here itself, before the base fixture is torn down.
  void TearDown() override {
    kit::ms_free(image);
    KitTest::TearDown();
  }
  kit::ScreenImage* image = nullptr;
  kit::Window* result = nullptr;
};

TEST_F(ViewTest, PrintingPastAFullImageKeepsItsLastRows) {
  kit::win_up(result);
  for (int i = 0; i < 60; ++i) kit::win_print(result, "line " + std::to_string(i) + "\n");
  EXPECT_EQ(row_of(image, 0, 8), "line 12 ");
  EXPECT_EQ(row_of(image, 47, 8), "line 59 ");
  // The view followed the writing: the last twelve rows are on the screen.
  EXPECT_EQ(kit::win_origin_row(result), 36);
  EXPECT_EQ(text_plane(10, 1, 1, 8), "line 48 ");
  EXPECT_EQ(text_plane(21, 1, 1, 8), "line 59 ");
  kit::win_print(result, "more");
  EXPECT_EQ(row_of(image, 46, 8), "line 59 ");
  EXPECT_EQ(row_of(image, 47, 8), "more    ");
}

TEST_F(ViewTest, OriginOutsideTheImageIsRefusedAndTheViewStays) {
  kit::win_puts(result, 11, 3, "eleven", -1);  // image coordinates
  ASSERT_TRUE(kit::win_origin(result, 11, 3));
  kit::win_up(result);
  EXPECT_EQ(text_plane(10, 1, 1, 6), "eleven");
  // Each pair lies one step outside the image on one axis, where rows run from 0 to 47 and columns
  // from 0 to 19. A refused call must leave both coordinates as they were, not clamp them.
  for (auto [top, left] : {std::pair{48, 0}, std::pair{-1, 0}, std::pair{0, 20}, std::pair{0, -1}}) {
    EXPECT_FALSE(kit::win_origin(result, top, left)) << top << "," << left;
    EXPECT_EQ(kit::win_origin_row(result), 11);
    EXPECT_EQ(kit::win_origin_col(result), 3);
  }
  // The limit is the image itself, not the last full view: at 47,19 just one image cell is left to
  // show.
  EXPECT_TRUE(kit::win_origin(result, 47, 19));
}

TEST_F(ViewTest, ChangedImageCellsShowAfterRefresh) {
  kit::win_up(result);
  kit::ms_put(image, 0, 0, platform::Cell{U'Z', 0x4F});
  // ms_put changes the image alone, so the screen keeps its old cell until win_refresh copies the
  // new one.
  EXPECT_EQ(text_plane(10, 1, 1, 1), " ");
  kit::win_refresh(result, 0, 0, -1, -1);
  EXPECT_EQ(text_plane(10, 1, 1, 1), "Z");
  EXPECT_EQ(kit_test::attr_plane(10, 1, 1, 1), "4F");
}

TEST_F(ViewTest, ScrollingAnImageWindowMovesTheImageRows) {
  kit::win_up(result);
  for (int r = 0; r < 48; ++r) kit::win_puts(result, r, 0, "row " + std::to_string(r), -1);
  // A positive count moves the rows up: "row 0" is lost and row 47 comes in blank.
  kit::win_scroll(result, 1);
  EXPECT_EQ(row_of(image, 0, 6), "row 1 ");
  EXPECT_EQ(row_of(image, 47, 6), "      ");
  EXPECT_EQ(text_plane(10, 1, 1, 6), "row 1 ");
  // A negative count moves them down. "row 1" stood in image row 0, so it lands in row 2, which is
  // screen row 12, below two blank rows.
  kit::win_scroll(result, -2);
  EXPECT_EQ(row_of(image, 0, 6), "      ");
  EXPECT_EQ(text_plane(12, 1, 1, 6), "row 1 ");  // row 0 went off the top before
}

TEST_F(ViewTest, ClearBlanksTheImageAndHomesTheCursor) {
  // This leaves the cursor at row 1, column 1, so homing it has to change both coordinates.
  kit::win_print(result, "a\nb");
  kit::win_clear(result);
  EXPECT_EQ(row_of(image, 1, 2), "  ");
  EXPECT_EQ(kit::win_cursor_row(result), 0);
  EXPECT_EQ(kit::win_cursor_col(result), 0);
}

// The vertical bar of a 14-row window: arrow, ten track cells, arrow.
std::string vertical_bar(int thumb) {
  // Built in the form text_plane returns for a column, one character per row with newlines
  // between. The thumb counts track cells from 0 at the top to 9.
  std::string s = "↑";
  for (int i = 0; i < 10; ++i) s += std::string("\n") + (i == thumb ? "█" : "░");
  return s + "\n↓";
}

TEST_F(ViewTest, AutomaticScrollBarsFollowTheOrigin) {
  kit::win_sbars(result, true, true, true);
  // Vertical positions run from 0 to 36, the last full view, and horizontal ones from 0 to 2. Both
  // bars lie in the border, at screen column 21 and row 22.
  kit::sbar_range(result, 0, 36, 0, 2);
  kit::win_up(result);
  EXPECT_EQ(text_plane(10, 21, 12, 1), vertical_bar(0));
  EXPECT_EQ(text_plane(22, 0, 1, 22), "└←█░░░░░░░░░░░░░░░░░→┘");
  // Row 18 is halfway through 0 to 36 and puts the thumb on track cell 5. Column 2 is the end of
  // its range, so that thumb reaches the last of 18 cells.
  kit::win_origin(result, 18, 2);
  EXPECT_EQ(text_plane(10, 21, 12, 1), vertical_bar(5));
  EXPECT_EQ(text_plane(22, 0, 1, 22), "└←░░░░░░░░░░░░░░░░░█→┘");
  kit::win_origin(result, 36, 0);
  EXPECT_EQ(text_plane(10, 21, 12, 1), vertical_bar(9));
}

TEST_F(ViewTest, ManualScrollBarsMoveOnlyBySbarThumb) {
  kit::win_sbars(result, true, false, false);
  kit::sbar_range(result, 0, 90, 0, 0);
  kit::win_up(result);
  // The origin moves, but with these flags the thumb must not follow it.
  kit::win_origin(result, 20, 0);
  EXPECT_EQ(text_plane(10, 21, 12, 1), vertical_bar(0));
  kit::sbar_thumb(result, 90, -1);
  EXPECT_EQ(text_plane(10, 21, 12, 1), vertical_bar(9));
}

// Thirty rows, NAME100 to NAME129, are seen through a window of 21 by 20 cells whose border leaves
// 19 rows of 18 columns. The last full view therefore starts at row 30 - 19 = 11.
class BrowseTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    names = kit::mf_create(600, 18);
    for (int i = 0; i < 30; ++i) kit::mf_rowins(names, -1, "  NAME" + std::to_string(100 + i));
    view = kit::win_create(1, 20, 21, 20, 22, kit::Border::single);
    kit::win_mfile(view, names);
    // 'x' notes where the view stands, and which object ran it.
    kit::key_bind(kit::KeyTable::browse, 'x', [this](kit::Object* running) {
      seen.push_back(kit::win_origin_row(kit::win_of(running)));
      ran_in = running;
      return 0;
    });
  }
  void TearDown() override {
    kit::mf_free(names);
    KitTest::TearDown();
  }
  kit::MemFile* names = nullptr;
  kit::Window* view = nullptr;
  std::vector<int> seen;
  kit::Object* ran_in = nullptr;
};

TEST_F(BrowseTest, CursorKeysScrollAndEscEndsAndHides) {
  // The keys are queued first because mfw_browse returns only at a key that ends it. Two downs
  // give 2, a page down stops at 11, up gives 10, home 0, end 11, and a further page down stays at
  // 11.
  term.feed({key::down, key::down, 'x', key::pgdn, 'x', key::up, 'x', key::home, 'x', key::end,
             'x', key::pgdn, 'x', key::esc});
  EXPECT_EQ(kit::mfw_browse(view), key::esc);
  EXPECT_EQ(seen, (std::vector<int>{2, 11, 10, 0, 11, 11}));
  EXPECT_EQ(kit::win_of(ran_in), view);
  EXPECT_FALSE(kit::win_shown(view));
}

TEST_F(BrowseTest, ShowsTheRowsFromTheOriginAndF10EndsWithoutHiding) {
  term.feed({key::down, key::f10});
  EXPECT_EQ(kit::mfw_browse(view), key::f10);
  EXPECT_TRUE(kit::win_shown(view));
  EXPECT_EQ(text_plane(2, 21, 2, 18), lines({"  NAME101         ", "  NAME102         "}));
}

TEST_F(BrowseTest, ABoundRoutineThatAcceptsEndsTheBrowse) {
  kit::key_bind(kit::KeyTable::browse, 'q', [](kit::Object*) { return kit::accepted; });
  term.feed({'q'});
  EXPECT_EQ(kit::mfw_browse(view), 'q');
}

TEST_F(BrowseTest, LeftAndRightShiftWideRowsWithinTheLongest) {
  // The row keeps two blanks and the letters A to P.
  kit::mf_rowrpl(names, 0, "  ABCDEFGHIJKLMNOPQR");  // cut to 18
  kit::win_place(view, 1, 20, 21, 12);  // 10 columns show
  term.feed({key::right, key::right, key::right, key::right, key::right, key::right, key::right,
             key::right, key::right, key::right, key::f10});
  kit::mfw_browse(view);
  // Ten presses are more than the 18 - 10 = 8 columns there are to shift. Column 8 holds G, since
  // A stands in column 2.
  EXPECT_EQ(kit::win_origin_col(view), 8);  // 18 characters, 10 on show
  EXPECT_EQ(text_plane(2, 21, 1, 10), "GHIJKLMNOP");
}

TEST_F(BrowseTest, TheWheelOverTheWindowScrollsIt) {
  // One wheel step moves three rows. Five more would reach 18 but stop at 11, and one step back
  // gives 8. The window covers rows 1 to 21 and columns 20 to 39, so 21,20 is its bottom left
  // corner.
  term.wheel(5, 25, 1);
  term.feed('x');
  term.wheel(5, 25, 5);  // no further than the last full view
  term.feed('x');
  term.wheel(0, 0, -1);  // outside the window: nothing
  term.feed('x');
  term.wheel(21, 20, -1);  // its border counts
  term.feed({'x', key::esc});
  EXPECT_EQ(kit::mfw_browse(view), key::esc);
  EXPECT_EQ(seen, (std::vector<int>{3, 11, 11, 8}));
}

}  // namespace
