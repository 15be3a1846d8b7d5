// The browser on the screen: moving between directories, the empty
// directory, what the screen shows while the list runs.
#include <string>
#include <vector>

#include "config/settings.h"
#include "kit/screen.h"
#include "platform/dos.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

std::string line(const std::string& screen, int row) {
  std::size_t at = 0;
  for (int r = 0; r < row; ++r) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

// Cells col..col+n-1 of a screen row, counted in characters, not bytes.
std::string cells(const std::string& screen, int row, int col, int n) {
  return kit::utf8(kit::decode(line(screen, row)).substr(col, n));
}

class Browser : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    make_file("top.txt");
    make_file("sub/mid.txt");
    make_file("sub/deep/low.txt");
  }
};

TEST_F(Browser, EntersSubdirectoriesAndClimbsBackWithDotDot) {
  // [sub] -> its list: [.], [..], [deep], mid.txt; Down twice, Enter -> deep.
  term.feed({key::enter, key::down, key::down, key::enter, key::esc});
  selection::select_files();
  EXPECT_EQ(platform::dos::current_dir_with_root(), "\\sub\\deep");
  EXPECT_EQ(file_rows(), (Rows{"*FILES", "  [.]", "  [..]", unmarked("low.txt")}));

  term.feed({key::down, key::enter, key::esc});  // [..]
  selection::select_files();
  EXPECT_EQ(platform::dos::current_dir_with_root(), "\\sub");
  EXPECT_TRUE(seen(" C:\\sub\\deep"));
}

TEST_F(Browser, DotGoesToTheRootOfTheDriveAndNeverAbove) {
  enter("sub\\deep");
  term.feed({key::enter, key::esc});  // [.]
  selection::select_files();
  EXPECT_EQ(platform::dos::current_dir_with_root(), "\\");
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("sub"), unmarked("top.txt")}));
}

TEST_F(Browser, EnteringADirectoryLosesTheMarks) {
  // Mark top.txt, go into sub and back out with [..].
  term.feed({key::down, key::ins, key::up, key::enter, key::down, key::enter, key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("sub"), unmarked("top.txt")}));
}

TEST_F(Browser, ShowsTheListThePathAndTheStatusWhileItRuns) {
  term.feed({key::esc});
  selection::select_files();
  const std::string s = seen_screen("[sub]");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(cells(s, 1, 20, 20), "╔══════════════════╗");
  EXPECT_EQ(cells(s, 2, 20, 20), "║  [sub]           ║");
  EXPECT_EQ(cells(s, 3, 20, 20), "║  top.txt         ║");
  EXPECT_EQ(cells(s, 20, 0, 5), "│ C:\\");
  EXPECT_EQ(cells(s, 24, 0, 8), status_text(2));
  // Left: the list and the path window are gone, the status line is mode 1's.
  const std::string now = kit_test::text_plane(0, 0, 25, 80);
  EXPECT_EQ(now.find("[sub]"), std::string::npos);
  EXPECT_EQ(cells(now, 24, 0, 16), status_text(0) + status_text(1));
}

TEST_F(Browser, NamesShowByWidthAndACutNameIsMarked) {
  make_file("\u65E5\u672C\u8A9E.txt");
  make_file("cafe\u0301.txt");
  make_file("quarterly_report_2023_q1.txt");
  make_dir("\u30C7\u30FC\u30BF");
  enter("\u30C7\u30FC\u30BF");
  term.feed({key::down, key::enter, key::esc});  // [..]: back to the root
  selection::select_files();
  const std::string s = seen_screen("[sub]");
  ASSERT_FALSE(s.empty());
  for (const char* row : {"\u2551  cafe\u0301.txt        \u2551",
                          "\u2551  quarterly_repor\u00BB\u2551",  // its last cell: the name goes on
                          "\u2551  \u65E5\u672C\u8A9E.txt      \u2551"})
    EXPECT_NE(s.find(row), std::string::npos) << row << "\n" << s;
  EXPECT_TRUE(seen("\u2502 C:\\\u30C7\u30FC\u30BF   "));  // the path window of the first list
  EXPECT_EQ(file_rows().back(), unmarked("\u65E5\u672C\u8A9E.txt"));  // the row keeps the name whole
}

TEST_F(Browser, ALongPathKeepsTheDriveAndItsEnd) {
  const std::string a(30, 'a'), b(30, 'b'), c(30, 'c');
  make_dir(a + "/" + b + "/" + c);
  enter(a + "\\" + b + "\\" + c);
  term.feed({key::esc});
  selection::select_files();
  const std::string path_row = line(seen_screen("[..]"), 20);
  EXPECT_NE(path_row.find(" C:\\...\\" + b + "\\" + c), std::string::npos) << path_row;
}

using EmptyRoot = SelectionTest;

TEST_F(EmptyRoot, ShowsErrorElevenAndNoList) {
  term.feed({key::enter});  // the key that closes the error window
  EXPECT_EQ(selection::select_files(), 0);
  EXPECT_TRUE(seen(error_text(11)));
  EXPECT_EQ(file_rows(), Rows{"*FILES"});
  EXPECT_EQ(selection::rebuild_pending, 0);

  // Once something is there the browser lists it (nothing was marked to keep).
  make_file("new.txt");
  term.feed({key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows(), (Rows{"*FILES", unmarked("new.txt")}));
}

}  // namespace
}  // namespace selection_test
