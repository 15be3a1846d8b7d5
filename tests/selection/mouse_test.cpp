// The mouse in the file list and the drive list: a click on the mark column
// (or a right click) marks as Ins does, a double click acts as Enter.
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

// At the root the list shows [sub] on screen row 2 and top.txt on row 3;
// the mark column is screen column 21.
class FileListMouse : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    make_file("top.txt");
    make_file("sub/mid.txt");
  }
};

TEST_F(FileListMouse, TheMarkColumnAndTheRightButtonMarkAsIns) {
  term.click(3, 21);        // marks top.txt
  term.right_click(3, 30);  // and unmarks it
  term.click(3, 21);        // marks it again
  term.click(2, 21);        // a directory is never marked
  term.feed(key::esc);
  selection::select_files();
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("sub"), marked("top.txt")}));
  EXPECT_TRUE(subprograms_available());
}

TEST_F(FileListMouse, ADoubleClickActsAsEnter) {
  term.double_click(3, 26);  // on a file Enter does nothing
  term.double_click(2, 26);  // on a directory it goes in
  term.feed(key::esc);
  selection::select_files();
  EXPECT_EQ(platform::dos::current_dir_with_root(), "\\sub");
  EXPECT_EQ(file_rows(), (Rows{"*FILES", "  [.]", "  [..]", unmarked("mid.txt")}));
}

TEST_F(FileListMouse, ADoubleClickInTheDriveListChoosesTheDrive) {
  // The letters A: to E: stand on screen rows 6 to 10.
  term.click(7, 23);  // B: only current
  term.double_click(10, 23);
  EXPECT_EQ(selection::change_drive(), 0);
  EXPECT_EQ(platform::dos::current_drive(), 4);
}

}  // namespace
}  // namespace selection_test
