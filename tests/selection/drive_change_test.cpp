// The drive list and what choosing a drive does.
#include <fstream>
#include <string>
#include <vector>

#include "kit/memfile.h"
#include "platform/dos.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"
#include "ui/screen_objects.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

// Feeds keys to the drive list and checks the current drive, the rebuild flag and the menu items
// afterwards. SetUp leaves a marked file on C:, so each test starts with runs available and can
// see whether a choice drops them. Keys must be queued before the call that reads them. The file
// rows of a new drive appear only after a further select_files.
class DriveChange : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    make_file("on_c.txt");
    // A browser use that leaves a marked file: the items are available.
    term.feed({key::ins, key::esc});
    selection::select_files();
    // Without this check the later EXPECT_FALSE lines could pass on items that were never
    // available.
    ASSERT_TRUE(subprograms_available());
    screens.clear();
  }
  static Rows drive_rows() {
    Rows rows;
    const kit::MemFile* dl = ui::objects().drive_list;
    for (int r = 0; r < kit::mf_rows(dl); ++r) rows.push_back(kit::mf_rowget(dl, r));
    return rows;
  }
  // Down to the drive (0 = A:), Enter.
  void choose(int drive) {
    // The list opens on A: even though C: is current, so choose(2) needs two Downs to stay on C:.
    for (int i = 0; i < drive; ++i) term.feed(key::down);
    term.feed(key::enter);
    EXPECT_EQ(selection::change_drive(), 0);
  }
};

TEST_F(DriveChange, ListsEveryLetterUpToTheDriveLimit) {
  term.feed({key::esc});
  selection::change_drive();
  EXPECT_EQ(drive_rows(), (Rows{"*DRIVES", "  A:  ", "  B:  ", "  C:  ", "  D:  ", "  E:  "}));
  EXPECT_TRUE(seen("  E:  "));
}

TEST_F(DriveChange, EscChangesNothing) {
  // Four Downs move to E: first, so Esc has a different drive to discard; 2 is still C:.
  term.feed({key::down, key::down, key::down, key::down, key::esc});
  selection::change_drive();
  EXPECT_EQ(platform::dos::current_drive(), 2);
  EXPECT_EQ(selection::rebuild_pending, 0);
  EXPECT_TRUE(subprograms_available());
  EXPECT_TRUE(view_item_available());
  EXPECT_EQ(file_rows()[1], marked("on_c.txt"));
}

TEST_F(DriveChange, EnterMakesTheDriveCurrentAndInvalidatesTheMarks) {
  std::ofstream(drive_e_dir + "/on_e.txt") << "e\n";
  choose(4);
  EXPECT_EQ(platform::dos::current_drive(), 4);
  EXPECT_EQ(selection::rebuild_pending, 1);
  EXPECT_FALSE(subprograms_available());
  EXPECT_FALSE(view_item_available());
  EXPECT_TRUE(critical_errors.empty());

  term.feed({key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows(), (Rows{"*FILES", unmarked("on_e.txt")}));
  EXPECT_TRUE(seen(" E:\\"));
}

// The drive number is 2 before and after, so only the flag and the menu items tell this from Esc.
TEST_F(DriveChange, TheCurrentDriveChosenAgainStillInvalidates) {
  choose(2);
  EXPECT_EQ(platform::dos::current_drive(), 2);
  EXPECT_EQ(selection::rebuild_pending, 1);
  EXPECT_FALSE(subprograms_available());
  term.feed({key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows()[1], unmarked("on_c.txt"));  // listed afresh
}

// The failed change reports critical error 2 and stays on C:, yet the marks are dropped as after a
// successful one.
TEST_F(DriveChange, AnUnmappedLetterIsADriveThatIsNotReady) {
  choose(0);
  EXPECT_EQ(critical_errors, std::vector<int>{2});
  EXPECT_EQ(platform::dos::current_drive(), 2);
  EXPECT_EQ(selection::rebuild_pending, 1);
  EXPECT_FALSE(subprograms_available());
}

}  // namespace
}  // namespace selection_test
