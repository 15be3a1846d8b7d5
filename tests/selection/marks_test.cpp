// Ins, "+", "-", "*" on the file list: what they change and how they end the list.
#include <string>
#include <vector>

#include "kit/choice_list.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "platform/dos.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "selection_fixture.h"

namespace selection_test {
namespace {

using Rows = std::vector<std::string>;

class MarkKeys : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    make_dir("d");
    make_file("a");
    make_file("b");
    make_file("c");
    selection::rebuild_file_list("*.*");  // [d], a, b, c; none marked
  }
  kit::ChoiceList* list() { return selection::selection_objects().file_choice; }
  kit::Object* at(int row) {
    kit::cl_set_current(list(), row);
    return list();
  }
};

bool goes_on(int result) {
  return result != 0 && result != kit::accepted && result != kit::escaped;
}

TEST_F(MarkKeys, InsTogglesTheCurrentFileAndEndsTheListThere) {
  EXPECT_EQ(selection::toggle_mark(at(2)), kit::accepted);
  EXPECT_EQ(kit::cl_status(list()), kit::accepted);
  EXPECT_EQ(selection::restart_list, 0);
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("d"), unmarked("a"), marked("b"), unmarked("c")}));
  selection::toggle_mark(at(2));
  EXPECT_EQ(file_rows()[3], unmarked("b"));
}

TEST_F(MarkKeys, KeysOnADirectoryRowChangeNothingAndLetTheListGoOn) {
  make_dir("d/e");
  enter("d");
  selection::rebuild_file_list("*.*");  // [.], [..], [e]
  const Rows before = file_rows();
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(goes_on(selection::toggle_mark(at(row)))) << row;
    EXPECT_TRUE(goes_on(selection::view_current_file(at(row)))) << row;
  }
  EXPECT_EQ(kit::cl_status(list()), 0);
  EXPECT_EQ(file_rows(), before);
}

struct GroupCase {
  const char* key;
  int (*handler)(kit::Object*);
  Rows expected;  // from a, b, c with b marked
};

class GroupKeys : public MarkKeys, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupKeys, ChangeEveryFileRowAndRestartTheList) {
  selection::toggle_mark(at(2));
  kit::cl_set_status(list(), 0);
  EXPECT_EQ(GetParam().handler(at(3)), kit::accepted);
  EXPECT_EQ(kit::cl_status(list()), kit::accepted);
  EXPECT_EQ(selection::restart_list, 1);
  Rows expected{"*FILES", dir_row("d")};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(file_rows(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GroupKeys,
    ::testing::Values(
        GroupCase{"plus", selection::mark_all, {marked("a"), marked("b"), marked("c")}},
        GroupCase{"minus", selection::unmark_all, {unmarked("a"), unmarked("b"), unmarked("c")}},
        GroupCase{"star", selection::invert_marks, {marked("a"), unmarked("b"), marked("c")}}),
    [](const auto& p) { return std::string(p.param.key); });

// The six keys are bound in every choice list; only the file list's own
// list is touched by them.
TEST_F(MarkKeys, TheHandlersLeaveOtherListsAlone) {
  kit::ChoiceList* drives = selection::selection_objects().drive_choice;
  const Rows before = file_rows();
  for (auto handler :
       {selection::toggle_mark, selection::mark_all, selection::unmark_all, selection::invert_marks,
        selection::edit_file_spec, selection::view_current_file})
    EXPECT_TRUE(goes_on(handler(drives)));
  EXPECT_EQ(file_rows(), before);
  EXPECT_EQ(selection::restart_list, 0);
}

TEST_F(MarkKeys, TheBrowserKeepsTheCursorAfterInsAndRestartsAfterPlus) {
  // Down to a, Ins, Down to b, Ins: both marked only if Ins left the cursor on a.
  term.feed({key::down, key::ins, key::down, key::ins, key::esc});
  EXPECT_EQ(selection::select_files(), 0);
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("d"), marked("a"), marked("b"), unmarked("c")}));

  // "+" starts the list again at its first row: Down then reaches a.
  term.feed({'+', key::down, key::ins, key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows(), (Rows{"*FILES", dir_row("d"), unmarked("a"), marked("b"), marked("c")}));
}

TEST_F(MarkKeys, EnterOnAFileRowDoesNotMarkIt) {
  term.feed({key::down, key::enter, key::down, key::enter, key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows(),
            (Rows{"*FILES", dir_row("d"), unmarked("a"), unmarked("b"), unmarked("c")}));
  EXPECT_EQ(platform::dos::current_dir_with_root(), "\\");
}

TEST_F(MarkKeys, LeavingTheBrowserDecidesWhetherARunCanStart) {
  EXPECT_FALSE(subprograms_available());
  term.feed({key::down, key::ins, key::esc});
  selection::select_files();
  EXPECT_TRUE(subprograms_available());
  EXPECT_TRUE(view_item_available());

  // The marks survive between uses of the browser.
  term.feed({key::esc});
  selection::select_files();
  EXPECT_EQ(file_rows()[2], marked("a"));
  EXPECT_TRUE(subprograms_available());

  term.feed({'-', key::esc});
  selection::select_files();
  EXPECT_FALSE(subprograms_available());
  EXPECT_FALSE(view_item_available());
}

TEST_F(MarkKeys, MarksChangedOutsideTheBrowserDoNotChangeTheMenus) {
  selection::mark_all(list());
  EXPECT_FALSE(subprograms_available());
}

}  // namespace
}  // namespace selection_test

namespace selection_test {
namespace {

TEST_F(MarkKeys, F3ShowsTheCurrentFileAndTheListGoesOnAtItsRow) {
  make_file("Ünï name.txt");
  // Rows: [d], a, b, c, Ünï name.txt. F3 on the last; once the viewer shows
  // the text (keys typed ahead would cancel its indexing), Esc leaves it and
  // Ins marks the row the cursor stayed on.
  bool viewed = false;
  kit::key_hook([&](int phase) {
    if (phase == 0 && !viewed &&
        kit_test::text_plane(0, 0, 25, 80).find("text of Ünï name.txt") != std::string::npos) {
      viewed = true;
      term.feed({key::esc, key::ins, key::esc});
    }
    return 0;
  });
  term.feed({key::end, key::f3});
  selection::select_files();
  EXPECT_TRUE(viewed);
  EXPECT_EQ(file_rows().back(), marked("Ünï name.txt"));
}

}  // namespace
}  // namespace selection_test
