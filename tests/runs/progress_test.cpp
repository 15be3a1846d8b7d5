// The progress bar: cells from bytes done, rounded up, full at the end.
#include <string>

#include "kit/window.h"
#include "run_fixture.h"
#include "runs/run.h"
#include "runs/run_screen.h"
#include "ui/screen_objects.h"

namespace runs_test {
namespace {

// Checks the progress window by drawing into it and reading the screen back. Each BarCase carries
// a byte count, a total and the number of the bar's 60 cells expected to be filled; the counter
// test below needs no case and runs on the plain fixture.
struct BarCase {
  long long done, total;
  int cells;
};

class ProgressTest : public RunTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressTest, FillsTheBar) {
  kit::Window* w = ui::objects().progress_window;
  kit::win_up(w);
  textproc::show_file_start("name.txt");
  textproc::show_progress(GetParam().done, GetParam().total);
  // Screen row 5 is the window's row 2; the bar starts at column 1 of the text area.
  const std::string bar = kit_test::attr_map(5, 10, 1, 60, {{0x03, '#'}, {0x70, '.'}});
  // The bar is read from cell colours, not characters: attribute 0x03 maps to '#' and 0x70 to '.'.
  EXPECT_EQ(bar, std::string(GetParam().cells, '#') + std::string(60 - GetParam().cells, '.'));
  EXPECT_EQ(kit_test::text_plane(3, 9, 1, 9), " name.txt");
}

// Rounding up shows at 501 of 1000: 30.06 cells become 31. The 5'000'000'000 case would not fit in
// 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressTest,
                         ::testing::Values(BarCase{0, 1000, 0}, BarCase{1, 1000, 1},
                                           BarCase{500, 1000, 30}, BarCase{501, 1000, 31},
                                           BarCase{999, 1000, 60}, BarCase{1000, 1000, 60},
                                           BarCase{5'000'000'000LL, 10'000'000'000LL, 30},
                                           BarCase{60, 60, 60}),
                         CaseName());

// Numbers are padded to three columns, but 1000 widens its field instead of being cut.
TEST_F(RunTest, CounterShowsFileAndCountInThreeColumnsOrMore) {
  kit::win_up(ui::objects().progress_window);
  textproc::show_counter(2, 14);
  EXPECT_EQ(kit_test::text_plane(4, 9, 1, 15), label(22) + ":   2 -  14");
  textproc::show_counter(1000, 1234);
  EXPECT_EQ(kit_test::text_plane(4, 9, 1, 17), label(22) + ": 1000 - 1234");
}

}  // namespace
}  // namespace runs_test
