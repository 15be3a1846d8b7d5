// Report text that waits before it is drawn leaves the result window exactly
// as drawing every piece in turn would: image, cursor, view and screen.
#include "runs/result_feed.h"

#include <random>
#include <string>
#include <vector>

#include "kit/image.h"
#include "kit/window.h"
#include "run_fixture.h"
#include "ui/screen_objects.h"

namespace runs_test {
namespace {

struct WindowState {
  std::vector<std::string> image_rows;
  int cursor_row = 0, cursor_col = 0, origin_row = 0;
  std::string screen;
  bool operator==(const WindowState&) const = default;
};

class ResultFeedTest : public RunTest {
 protected:
  kit::Window* w() const { return ui::objects().result_window; }
  void start() {
    kit::ms_clear(ui::objects().result_image);
    kit::win_origin(w(), 0, 0);
    kit::win_up(w());
    kit::win_clear(w());
    textproc::result_feed_reset();
  }
  WindowState state() const {
    WindowState s;
    kit::ScreenImage* img = ui::objects().result_image;
    for (int r = 0; r < kit::ms_rows(img); ++r) {
      std::string row;
      for (int c = 0; c < kit::ms_cols(img); ++c) {
        const kit::Cell cell = kit::ms_cell(img, r, c);
        row += std::to_string(int(cell.ch)) + ":" + std::to_string(cell.attr) + " ";
      }
      s.image_rows.push_back(row);
    }
    s.cursor_row = kit::win_cursor_row(w());
    s.cursor_col = kit::win_cursor_col(w());
    s.origin_row = kit::win_origin_row(w());
    s.screen = kit_test::text_plane(0, 0, 25, 80);
    return s;
  }
};

// Pieces as the engines report them: headings and newlines apart, lines
// with tabs, empty lines, lines wider than the image, several lines at once.
std::vector<std::string> pieces(unsigned seed, int n) {
  std::mt19937 rng(seed);
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) {
    const unsigned r = rng() % 60;  // wide lines are rare: each fills rows of its own
    switch (r < 6 ? r : 6 + (r == 59)) {
      case 0: v.push_back("File : name" + std::to_string(i)); v.push_back("\n"); break;
      case 1: v.push_back("\n"); break;
      case 2: v.push_back("\tindented\tline " + std::to_string(i) + "\n"); break;
      case 3: v.push_back("    " + std::to_string(i) + " : short\n"); break;
      case 7: v.push_back(std::string(500 + rng() % 600, 'w') + "\n"); break;
      case 4: v.push_back("two\nlines " + std::to_string(i) + "\n"); break;
      case 5: v.push_back("no newline yet "); break;
      default: v.push_back("    " + std::to_string(i) + " : a reported line\n"); break;
    }
  }
  return v;
}

TEST_F(ResultFeedTest, WaitingTextEndsAsIfDrawnPieceByPiece) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (int n : {3, 40, 47, 48, 49, 200, 1500}) {
      const std::vector<std::string> report = pieces(seed, n);
      start();
      for (const std::string& p : report) kit::win_print(w(), p);
      const WindowState drawn = state();

      start();
      std::mt19937 rng(seed * 1000 + unsigned(n));
      for (const std::string& p : report) {
        textproc::result_feed_add(p);
        if (rng() % 97 == 0) textproc::result_feed_sync();
      }
      textproc::result_feed_sync();
      ASSERT_TRUE(state() == drawn) << "seed " << seed << ", " << n << " pieces";
    }
  }
}

}  // namespace
}  // namespace runs_test
