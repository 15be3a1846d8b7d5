// Windows on the virtual screen: save-under, shadows, borders, titles,
// placement, text output and fills.
#include <gtest/gtest.h>

#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::attr_map;
using kit_test::attr_plane;
using kit_test::lines;
using kit_test::text_plane;

// The dots in 0x1F differ from a window's own blanks, so a cell that is wrongly painted or not
// restored shows up when the grid is compared.
class WindowTest : public kit_test::KitTest {
 protected:
  // A background that shows every cell a window or shadow touches:
  // '.' in white on blue (entry 7).
  void SetUp() override {
    KitTest::SetUp();
    // The count -1 runs to the end of the window, here all 25 * 80 cells.
    kit::win_fill(kit::full_screen(), 0, 0, -1, '.', 7);
  }
};

// The window covers rows 2 to 5 and columns 3 to 8, so "under" at row 3, columns 4 to 8, lies
// wholly beneath it.
TEST_F(WindowTest, ShowSavesTheCellsBeneathAndHideRestoresThem) {
  kit::win_puts(kit::full_screen(), 3, 4, "under", 24);
  const auto before = kit::screen_cells();
  kit::Window* w = kit::win_create(2, 3, 4, 6, 22, kit::Border::single);
  kit::win_shadow(w, 23);
  kit::win_up(w);
  // Without this check the test would also pass if win_up drew nothing.
  EXPECT_NE(kit::screen_cells(), before);
  kit::win_dn(w);
  EXPECT_EQ(kit::screen_cells(), before);
  kit::win_dn(w);  // hiding a hidden window changes nothing
  EXPECT_EQ(kit::screen_cells(), before);
}

// Window b lies partly over a and its shadow, so its saved cells hold pieces of a. Hiding a first
// would let b put those pieces back later; the reverse order avoids that.
TEST_F(WindowTest, OverlappingWindowsComeOffInReverseOrder) {
  const auto bare = kit::screen_cells();
  kit::Window* a = kit::win_create(2, 2, 6, 20, 22, kit::Border::single);
  kit::Window* b = kit::win_create(4, 10, 8, 30, 24, kit::Border::dbl);
  kit::win_shadow(a, 23);
  kit::win_shadow(b, 23);
  kit::win_up(a);
  const auto with_a = kit::screen_cells();
  kit::win_up(b);
  kit::win_dn(b);
  EXPECT_EQ(kit::screen_cells(), with_a);
  kit::win_dn(a);
  EXPECT_EQ(kit::screen_cells(), bare);
}

// Each place goes over the edge differently. At 22,76 the window just fits and only its shadow
// falls outside; at 0,78 two of its columns do, and at 24,0 two of its rows.
TEST_F(WindowTest, WindowsAtTheScreenEdgeAreClippedAndRestored) {
  const auto bare = kit::screen_cells();
  for (auto [row, col] : {std::pair{22, 76}, std::pair{0, 78}, std::pair{24, 0}}) {
    kit::Window* w = kit::win_create(row, col, 3, 4, 22, kit::Border::single);
    kit::win_shadow(w, 23);
    kit::win_up(w);
    kit::win_dn(w);
    EXPECT_EQ(kit::screen_cells(), bare) << row << "," << col;
  }
}

// The window covers rows 5 to 7 and columns 10 to 14. Its shadow starts one row lower and two
// columns further right: columns 15 and 16 on rows 6 to 8, and columns 12 to 14 on row 8.
TEST_F(WindowTest, ShadowIsTwoColumnsRightAndOneRowBelowKeepingTheCharacters) {
  kit::Window* w = kit::win_create(5, 10, 3, 5, 22, kit::Border::none);
  kit::win_shadow(w, 23);
  kit::win_up(w);
  // Turns attributes into letters for the picture: 0x1F is the background, 0x70 the window's entry
  // 22 and 0x07 the shadow's entry 23.
  const std::map<std::uint8_t, char> legend{{0x1F, '.'}, {0x70, 'W'}, {0x07, 's'}};
  EXPECT_EQ(attr_map(4, 8, 6, 11, legend), lines({"...........",  //
                                                   "..WWWWW....",  //
                                                   "..WWWWWss..",  //
                                                   "..WWWWWss..",  //
                                                   "....sssss..",  //
                                                   "..........."}));
  EXPECT_EQ(text_plane(8, 12, 1, 5), ".....");  // shadowed cells keep their characters
  EXPECT_EQ(text_plane(6, 15, 2, 2), lines({"..", ".."}));
}

// The seven cells read on row 8 start at column 11, one before the shadow, and end one after it,
// so a shadow of the wrong width would show.
TEST_F(WindowTest, ShadowWithACharacterReplacesTheCharacters) {
  kit::Window* w = kit::win_create(5, 10, 3, 5, 22, kit::Border::none);
  kit::win_shadow(w, 23, U'#');
  kit::win_up(w);
  EXPECT_EQ(text_plane(8, 11, 1, 7), ".#####.");
}

TEST_F(WindowTest, BordersSingleAndDouble) {
  kit::Window* s = kit::win_create(0, 0, 3, 4, 22, kit::Border::single);
  kit::Window* d = kit::win_create(0, 10, 3, 4, 22, kit::Border::dbl);
  kit::win_up(s);
  kit::win_up(d);
  EXPECT_EQ(text_plane(0, 0, 3, 4), lines({"┌──┐", "│  │", "└──┘"}));
  EXPECT_EQ(text_plane(0, 10, 3, 4), lines({"╔══╗", "║  ║", "╚══╝"}));
  EXPECT_EQ(attr_plane(1, 10, 1, 4), "70 70 70 70");
}

// A title gets at most 12 - 3 = 9 characters here. Position 1 starts beside the left corner;
// positions 2 and 5 centre on the top and bottom border, so "Hi" starts at (12 - 2) / 2 = column
// 5.
TEST_F(WindowTest, TitlesAtTheirPositionsCutToTheWidthLessThree) {
  struct Case {
    int pos;
    const char* title;
    int row;
    const char* border_row;
  } cases[] = {
      {1, "ABCDEFGHIJKLMN", 0, "┌ABCDEFGHI─┐"},
      {1, "Files", 0, "┌Files─────┐"},
      {2, "Hi", 0, "┌────Hi────┐"},
      {2, "ABCDEFGHIJKLMN", 0, "┌ABCDEFGHI─┐"},
      {5, "Bottom", 4, "└──Bottom──┘"},
  };
  for (const Case& c : cases) {
    kit::Window* w = kit::win_create(0, 0, 5, 12, 22, kit::Border::single);
    kit::win_title(w, c.title, 24, c.pos);
    kit::win_up(w);
    EXPECT_EQ(text_plane(c.row, 0, 1, 12), c.border_row) << c.pos << " " << c.title;
    // The next case draws at the same place, so this window comes off first.
    kit::win_dn(w);
  }
  kit::Window* w = kit::win_create(0, 0, 5, 12, 22, kit::Border::single);
  kit::win_title(w, "Hi", 24, 2);
  kit::win_up(w);
  // The title's entry 24 colours its own two cells only; the border cells on both sides keep 0x70.
  EXPECT_EQ(attr_plane(0, 4, 1, 4), "70 4F 4F 70");
}

// Each axis centres by itself and rounds down: (25 - 22) / 2 = 1 for the row, (80 - 60) / 2 = 10
// for the column. win_rows and win_cols give the inside, so a border takes two off each size.
TEST_F(WindowTest, MinusOneCentresOnTheScreen) {
  kit::Window* page = kit::win_create(-1, -1, 22, 60, 10, kit::Border::single);
  EXPECT_EQ(kit::win_row(page), 1);
  EXPECT_EQ(kit::win_col(page), 10);
  kit::Window* msg = kit::win_create(3, -1, 3, 30, 10, kit::Border::single);
  EXPECT_EQ(kit::win_row(msg), 3);
  EXPECT_EQ(kit::win_col(msg), 25);
  EXPECT_EQ(kit::win_rows(msg), 1);
  EXPECT_EQ(kit::win_cols(msg), 28);
}

// A hidden window keeps its own contents, and showing it paints them. The border moves its inside
// origin to row 2, column 2 of the screen.
TEST_F(WindowTest, WritesToAHiddenWindowAppearWhenItIsShown) {
  kit::Window* w = kit::win_create(1, 1, 3, 8, 22, kit::Border::single);
  kit::win_puts(w, 0, 1, "text", -1);
  EXPECT_EQ(text_plane(2, 2, 1, 6), "......");
  kit::win_up(w);
  EXPECT_EQ(text_plane(2, 2, 1, 6), " text ");
}

// A write goes to the low window's screen cells without regard to what covers them, so "new" lands
// in the top border of the high one.
TEST_F(WindowTest, WritesToAShownWindowGoStraightToTheScreenEvenWhenCovered) {
  kit::Window* low = kit::win_create(0, 0, 1, 20, 22, kit::Border::none);
  kit::Window* high = kit::win_create(0, 0, 3, 10, 24, kit::Border::single);
  kit::win_up(low);
  kit::win_up(high);
  kit::win_puts(low, 0, 2, "new", -1);
  EXPECT_EQ(text_plane(0, 0, 1, 12), "┌─new────┐  ");
  // and the covering window's save-under still holds what was there before
  kit::win_dn(high);
  // The high window saved these cells before "new" was written, so hiding it puts the older blanks
  // back over the text.
  EXPECT_EQ(text_plane(0, 0, 1, 5), "     ");
}

// A second save would pick up the window's own cells, and win_dn would then put the window back
// instead of the background.
TEST_F(WindowTest, ShowingTwiceRepaintsWithoutSavingAgain) {
  const auto bare = kit::screen_cells();
  kit::Window* w = kit::win_create(2, 2, 3, 10, 22, kit::Border::single);
  kit::win_up(w);
  kit::win_up(w);
  kit::win_dn(w);
  EXPECT_EQ(kit::screen_cells(), bare);
}

TEST_F(WindowTest, PrintMovesToTheNextRowAndScrollsAtTheBottom) {
  kit::Window* w = kit::win_create(0, 0, 4, 7, 22, kit::Border::single);
  kit::win_up(w);
  kit::win_print(w, "ab\ncd");
  EXPECT_EQ(text_plane(1, 1, 2, 5), lines({"ab   ", "cd   "}));
  kit::win_print(w, "\nef");
  EXPECT_EQ(text_plane(1, 1, 2, 5), lines({"cd   ", "ef   "}));
  // The cursor stands after "ef" on the last row. "ghi" fills that row's five columns, and "jklm"
  // needs a new row, which scrolls "cd" away.
  kit::win_print(w, "ghijklm");  // wraps at the right edge
  EXPECT_EQ(text_plane(1, 1, 2, 5), lines({"efghi", "jklm "}));
}

// Columns count from the window's inside edge: "a" at 0, a tab to 8 for "b", then two tabs to 16
// and 24 for "c".
TEST_F(WindowTest, PrintMovesATabToTheNextMultipleOfEightColumns) {
  kit::Window* w = kit::win_create(0, 0, 4, 32, 22, kit::Border::single);
  kit::win_up(w);
  kit::win_print(w, "a\tb\t\tc\n\tx");
  EXPECT_EQ(text_plane(1, 1, 2, 30), lines({"a       b               c     ", "        x                     "}));
  // The eight digits leave the cursor at column 8, itself a stop, so the tab goes on to 16.
  kit::win_print(w, "\n12345678\ty");  // a tab at a stop still moves a whole stop
  EXPECT_EQ(text_plane(2, 1, 1, 30), "12345678        y             ");
}

// Filling the last column does not move to the next row yet. If it did, a one-line window would
// scroll its text away at once; here only the "f" brings the scroll.
TEST_F(WindowTest, TextThatFillsAOneLineWindowStaysUntilMoreComes) {
  kit::Window* line = kit::win_create(24, 0, 1, 5, 19, kit::Border::none);
  kit::win_up(line);
  kit::win_print(line, "abcde");
  EXPECT_EQ(text_plane(24, 0, 1, 5), "abcde");
  kit::win_print(line, "f");
  EXPECT_EQ(text_plane(24, 0, 1, 5), "f    ");
}

// The entry given to win_print_attr holds for that call only; the next win_print is back to the
// window's entry 19, which gives 0x3F.
TEST_F(WindowTest, PrintAttrUsesTheGivenEntry) {
  kit::Window* line = kit::win_create(24, 0, 1, 80, 19, kit::Border::none);
  kit::win_up(line);
  kit::win_print_attr(line, "ab", 24);
  kit::win_print(line, "c");
  EXPECT_EQ(attr_plane(24, 0, 1, 4), "4F 4F 3F 3F");
}

TEST_F(WindowTest, FillContinuesOnTheNextRowAndFillColAtTheNextColumnsTop) {
  kit::Window* w = kit::win_create(0, 0, 3, 5, 22, kit::Border::none);
  kit::win_up(w);
  // Four cells from row 0, column 3: two end that row and two start row 1.
  kit::win_fill(w, 0, 3, 4, '#', 22);
  EXPECT_EQ(text_plane(0, 0, 3, 5), lines({"   ##", "##   ", "     "}));
  // Four cells down from row 1, column 0: two reach the bottom of that column, and the other two
  // start at the top of column 1. The byte 0xDB shows as its PC glyph, the full block.
  kit::win_fill_col(w, 1, 0, 4, 0xDB, 22);
  EXPECT_EQ(text_plane(0, 0, 3, 5), lines({" █ ##", "██   ", "█    "}));
  kit::win_fill(w, 2, 3, -1, '*', 22);  // -1: to the end of the window
  EXPECT_EQ(text_plane(2, 0, 1, 6), "█  **.");
  // Starts on the window's last cell, so only one of the nine is written and the dot at column 5,
  // outside the window, stays.
  kit::win_fill_col(w, 2, 4, 9, '+', 22);  // stops at the end
  EXPECT_EQ(text_plane(2, 0, 1, 6), "█  *+.");
}

// The part a mode leaves out is ignored: the blank given with fill_attrs does not erase "ab", and
// entry 24 given with fill_chars does not recolour the last two cells.
TEST_F(WindowTest, FillModesChangeOnlyCharactersOrOnlyAttributes) {
  kit::Window* w = kit::win_create(0, 0, 1, 4, 22, kit::Border::none);
  kit::win_up(w);
  kit::win_puts(w, 0, 0, "abcd", -1);
  kit::win_fill(w, 0, 0, 2, ' ', 24, kit::fill_attrs);
  kit::win_fill(w, 0, 2, 2, 'x', 24, kit::fill_chars);
  EXPECT_EQ(text_plane(0, 0, 1, 4), "abxx");
  EXPECT_EQ(attr_plane(0, 0, 1, 4), "4F 4F 70 70");
}

// The window stays shown throughout, so this save is apart from the one win_up makes. The clear
// and the new text change the same cells, and win_unsave must undo both.
TEST_F(WindowTest, SaveAndUnsavePutBackTheWindowsRectangle) {
  kit::Window* status = kit::win_create(24, 0, 1, 80, 19, kit::Border::none);
  kit::win_up(status);
  kit::win_print(status, "before");
  kit::win_save(status);
  kit::win_clear(status);
  kit::win_print(status, "running");
  kit::win_unsave(status);
  EXPECT_EQ(text_plane(24, 0, 1, 8), "before  ");
}

// Showing this window takes a copy of the screen for win_dn to put back, but writing to it does
// not depend on being shown.
TEST_F(WindowTest, FullScreenWindowWritesStraightToTheScreen) {
  kit::Window* fs = kit::full_screen();
  kit::win_up(fs);
  kit::win_puts(fs, 24, 0, "fatal", 24);
  EXPECT_EQ(text_plane(24, 0, 1, 6), "fatal.");
  kit::win_dn(fs);  // puts back the screen as it was when shown
  EXPECT_EQ(text_plane(24, 0, 1, 6), "......");
  kit::win_puts(fs, 0, 0, "hidden", 24);  // shown or not
  EXPECT_EQ(text_plane(0, 0, 1, 6), "hidden");
}

TEST_F(WindowTest, PlaceMovesAShownWindowAndRestoresWhereItWas) {
  const auto bare = kit::screen_cells();
  kit::Window* w = kit::win_create(16, 0, 7, 80, 5, kit::Border::single);
  kit::win_up(w);
  // The last two numbers are the full size with the border, so 16 rows leave 14 inside. Screen row
  // 16 held the top border before the move and now lies inside, with only the side border at its
  // left.
  kit::win_place(w, 7, 0, 16, 80);
  EXPECT_EQ(kit::win_row(w), 7);
  EXPECT_EQ(kit::win_rows(w), 14);
  EXPECT_EQ(text_plane(16, 0, 1, 2), "│ ");
  kit::win_dn(w);
  // Both the cells of the old place and those of the new one must be back, not just the last
  // place's.
  EXPECT_EQ(kit::screen_cells(), bare);
}

// A size that leaves no inside gives nullptr: no rows at all, or one row with a border that needs
// two. The other calls must accept that nullptr, and win_origin reports it by returning false.
TEST_F(WindowTest, CallsOnAMissingWindowDoNothing) {
  EXPECT_EQ(kit::win_create(0, 0, 0, 10, 7, kit::Border::none), nullptr);
  EXPECT_EQ(kit::win_create(0, 0, 1, 10, 7, kit::Border::single), nullptr);
  const auto bare = kit::screen_cells();
  kit::win_up(nullptr);
  kit::win_print(nullptr, "x");
  kit::win_fill(nullptr, 0, 0, -1, 'x', 7);
  EXPECT_FALSE(kit::win_origin(nullptr, 0, 0));
  EXPECT_EQ(kit::screen_cells(), bare);
}

}  // namespace
