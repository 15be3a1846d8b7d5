// The virtual screen: colour table and modes, flushing to the terminal,
// cursor, start and end, the shell hand-over.
#include <gtest/gtest.h>

#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using ScreenTest = kit_test::KitTest;

// The same entries are read in both modes, so the mode alone picks the column: entry 7 gives 0x1F
// in mode 3 and 0x0F in mode 2.
TEST_F(ScreenTest, ColourTableDefaultsInBothModes) {
  struct Case {
    int entry;
    std::uint8_t colour, mono;
  } cases[] = {{3, 0x03, 0x07},  {5, 0x1F, 0x07},  {6, 0x04, 0x70},  {7, 0x1F, 0x0F},
               {17, 0x1E, 0x0F}, {22, 0x70, 0x70}, {23, 0x07, 0x07}, {24, 0x4F, 0x70},
               {25, 0x74, 0x0F}, {33, 0x17, 0x07}};
  for (const Case& c : cases) EXPECT_EQ(kit::pal_get(c.entry), c.colour) << c.entry;
  kit::vid_mode_set(2);
  for (const Case& c : cases) EXPECT_EQ(kit::pal_get(c.entry), c.mono) << c.entry;
}

// pal_set stores the colour value first and the mono value second. Entry 20 therefore paints 0x70
// while mode 2 is on and reads 0x1E again after the return to mode 3.
TEST_F(ScreenTest, MonochromeModeUsesTheMonoColumnAndTellsTheTerminal) {
  kit::pal_set(20, 0x1E, 0x70);
  EXPECT_EQ(kit::vid_mode_get(), 3);
  kit::vid_mode_set(2);
  EXPECT_EQ(kit::vid_mode_get(), 2);
  EXPECT_TRUE(kit::monochrome());
  EXPECT_TRUE(term.monochrome());
  kit::Window* w = kit::win_create(0, 0, 1, 3, 20, kit::Border::none);
  kit::win_up(w);
  EXPECT_EQ(kit_test::attr_plane(0, 0, 1, 3), "70 70 70");
  kit::vid_mode_set(3);
  EXPECT_FALSE(term.monochrome());
  EXPECT_EQ(kit::pal_get(20), 0x1E);
}

// kit_init runs again after the flag is set, so that the kit starts on a terminal without colour.
// Being monochrome and the video mode number are separate state here: the first changes, the
// second does not.
TEST_F(ScreenTest, ATerminalWithoutColourMakesTheKitMonochrome) {
  term.colourless = true;
  kit::kit_init(term);
  EXPECT_TRUE(kit::monochrome());
  EXPECT_EQ(kit::vid_mode_get(), 3);  // the video mode the program saves stays colour
  EXPECT_EQ(kit::pal_get(7), 0x0F);
}

// Writes to 64 and -1 must be dropped, and reads there fall back to 0x07; a stored value would
// show up as 0x11.
TEST_F(ScreenTest, TableEntriesOutsideTheTableAreIgnored) {
  kit::pal_set(64, 0x11, 0x11);
  kit::pal_set(-1, 0x11, 0x11);
  EXPECT_EQ(kit::pal_get(64), 0x07);
  EXPECT_EQ(kit::pal_get(-1), 0x07);
}

TEST_F(ScreenTest, FlushShowsTheWholeGridAndTheCursor) {
  kit::win_puts(kit::full_screen(), 2, 3, "Hello ░", 24);
  kit::cur_set(2, 5);
  kit::screen_flush();
  // substr counts bytes, not cells: three blanks, six bytes of "Hello " and three for the shade
  // character make 12.
  EXPECT_EQ(term.row_text(2).substr(0, 12), "   Hello ░");
  EXPECT_EQ(kit_test::term_attr_plane(term, 2, 2, 1, 3), "07 4F 4F");
  // Each of the 25 rows gives 80 cells and a line end; the three-byte character fills one cell,
  // which adds 2.
  EXPECT_EQ(term.text_dump().size(), 25u * (80 + 1) + 2);  // "░" is three bytes
  EXPECT_EQ(term.cursor_row(), 2);
  EXPECT_EQ(term.cursor_col(), 5);
  EXPECT_TRUE(term.cursor_visible());
}

// cur_restore takes no position, so the place set before cur_hide has to outlast a flush made
// while the cursor is hidden.
TEST_F(ScreenTest, AHiddenCursorComesBackWhereItWas) {
  kit::cur_set(14, 0);
  kit::cur_hide();
  kit::screen_flush();
  EXPECT_FALSE(term.cursor_visible());
  kit::cur_restore();
  kit::screen_flush();
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_row(), 14);
  EXPECT_EQ(term.cursor_col(), 0);
}

// Only text in a kept region reaches the user's screen: "Thanks" starts at row 8, column 19, where
// the region starts, while "gone" on row 2 is left blank. The cursor was hidden, yet it must be
// visible again at the end.
TEST_F(ScreenTest, RestoreLeavesTheKeptRegionsAndTheCursorOnTheUsersScreen) {
  kit::win_puts(kit::full_screen(), 8, 19, "Thanks", 24);
  kit::win_puts(kit::full_screen(), 2, 0, "gone", 24);
  kit::kit_keep_on_exit({8, 19, 9, 42});
  kit::cur_set(23, 0);
  kit::cur_hide();
  kit::kit_restore();
  EXPECT_FALSE(term.is_open());
  const auto& user = term.closed_screen();
  // The closed screen is one flat array, so a cell's index is row * 80 + column.
  EXPECT_EQ(user[8 * 80 + 19].ch, U'T');
  EXPECT_EQ(user[8 * 80 + 19].attr, 0x4F);
  EXPECT_EQ(user[2 * 80].ch, U' ');
  EXPECT_EQ(term.cursor_row(), 23);
  EXPECT_TRUE(term.cursor_visible());
}

// The text has to be on the user's screen while the terminal is closed, and back on the terminal
// after the resume without being written again.
TEST_F(ScreenTest, ShellSuspendHandsOverAndResumeShowsTheScreenAgain) {
  kit::win_puts(kit::full_screen(), 4, 19, "shell", 24);
  kit::kit_shell_suspend({{4, 19, 7, 42}}, 14, 0);
  EXPECT_EQ(term.suspends(), 1);
  EXPECT_FALSE(term.is_open());
  EXPECT_EQ(term.closed_screen()[4 * 80 + 19].ch, U's');
  kit::kit_shell_resume();
  EXPECT_TRUE(term.is_open());
  EXPECT_EQ(kit_test::term_text_plane(term, 4, 19, 1, 5), "shell");
}

TEST_F(ScreenTest, ClearBlanksTheScreenInGreyOnBlack) {
  // Fills the whole grid with another character and entry first, so that both parts of each
  // checked cell have to change.
  kit::win_fill(kit::full_screen(), 0, 0, -1, 0xB0, 32);
  kit::vid_clear();
  EXPECT_EQ(kit::screen_cell(12, 40), (platform::Cell{U' ', 0x07}));
  EXPECT_EQ(kit::screen_cell(24, 79), (platform::Cell{U' ', 0x07}));
}

TEST_F(ScreenTest, KitInitStartsAfresh) {
  kit::pal_set(7, 0x11, 0x11);
  kit::vid_mode_set(2);
  kit::win_puts(kit::full_screen(), 0, 0, "old", 7);
  kit::cur_set(5, 5);
  kit::cur_hide();
  kit::kit_init(term);
  // 0x1F proves two resets at once: the 0x11 set above is gone, and the mode is colour again, as
  // the mono column would give 0x0F.
  EXPECT_EQ(kit::pal_get(7), 0x1F);
  EXPECT_FALSE(kit::monochrome());
  EXPECT_EQ(kit::screen_row_text(0), std::string(80, ' '));
  EXPECT_TRUE(kit::cur_visible());
  EXPECT_EQ(kit::cur_row(), 0);
}

}  // namespace
