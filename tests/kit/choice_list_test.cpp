// Choice lists over a keyword section, driven by scripted keys.
#include <string>
#include <vector>

#include "kit/choice_list.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/mouse.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::attr_plane;
using kit_test::lines;
using kit_test::text_plane;

// Ten rows "row 0" .. "row 9" in the "*ROWS" section between two other
// sections, shown four at a time.
class ChoiceListTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit::pal_set(9, 0x30, 0x07);
    mf = kit::mf_create(30, 40);
    kit::mf_rowins(mf, -1, "*BEFORE");
    kit::mf_rowins(mf, -1, "not mine");
    kit::mf_rowins(mf, -1, "*ROWS");
    for (int i = 0; i < 10; ++i) kit::mf_rowins(mf, -1, "row " + std::to_string(i));
    kit::mf_rowins(mf, -1, "*AFTER");
    kit::mf_rowins(mf, -1, "not mine either");
    list = kit::cl_create(mf, "*ROWS", 2, 10, 6, 10, kit::Border::dbl, 22, 9);
  }
  // The kit frees the list; the rows are the test's own.
  void TearDown() override {
    KitTest::TearDown();
    kit::mf_free(mf);
  }

  // Runs with the keys; F5 records the visible rows and the current row.
  int run(std::initializer_list<int> keys, int start = 0) {
    kit::key_bind(kit::KeyTable::lists, key::f5, [this](kit::Object*) {
      views.push_back(text_plane(3, 11, 4, 8));
      currents.push_back(kit::cl_current(list));
      return 1;
    });
    term.feed(keys);
    kit::cl_up(list);
    return kit::cl_run(list, start);
  }

  kit::MemFile* mf = nullptr;
  kit::ChoiceList* list = nullptr;
  std::vector<std::string> views;
  std::vector<int> currents;
};

TEST_F(ChoiceListTest, ShowsOnlyItsSectionWithTheCurrentRowHighlighted) {
  EXPECT_EQ(run({key::down, key::f5, key::esc}), kit::escaped);
  EXPECT_EQ(views[0], lines({"row 0   ", "row 1   ", "row 2   ", "row 3   "}));
  EXPECT_EQ(attr_plane(3, 11, 3, 2), lines({"70 70", "30 30", "70 70"}));
  EXPECT_EQ(kit::cl_rows(list), 10);
}

TEST_F(ChoiceListTest, MovementScrollsWithinTheSection) {
  struct Step {
    int key;
    int current;
    const char* top_row;
  };
  const Step steps[] = {
      {key::down, 1, "row 0   "}, {key::down, 2, "row 0   "}, {key::down, 3, "row 0   "},
      {key::down, 4, "row 1   "},  // scrolls one row
      {key::pgdn, 8, "row 5   "},  {key::pgdn, 9, "row 6   "},  // stops at the last row
      {key::down, 9, "row 6   "},  {key::up, 8, "row 6   "},   {key::pgup, 4, "row 4   "},
      {key::home, 0, "row 0   "},  {key::up, 0, "row 0   "},   {key::end, 9, "row 6   "},
  };
  std::vector<int> keys;
  for (const Step& s : steps) keys.insert(keys.end(), {s.key, key::f5});
  keys.push_back(key::enter);
  for (int k : keys) term.feed(k);
  kit::key_bind(kit::KeyTable::lists, key::f5, [this](kit::Object*) {
    views.push_back(text_plane(3, 11, 1, 8));
    currents.push_back(kit::cl_current(list));
    return 1;
  });
  kit::cl_up(list);
  EXPECT_EQ(kit::cl_run(list, 0), kit::accepted);
  ASSERT_EQ(views.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(currents[i], steps[i].current) << "step " << i;
    EXPECT_EQ(views[i], steps[i].top_row) << "step " << i;
  }
  EXPECT_EQ(kit::cl_get(list), "row 9");
}

TEST_F(ChoiceListTest, StartRowIsShownAndEnterReportsIt) {
  EXPECT_EQ(run({key::f5, key::enter}, 7), kit::accepted);
  EXPECT_EQ(views[0], lines({"row 4   ", "row 5   ", "row 6   ", "row 7   "}));
  EXPECT_EQ(kit::cl_current(list), 7);
  EXPECT_EQ(kit::cl_get(list), "row 7");
}

TEST_F(ChoiceListTest, BoundRoutinesEndTheListByResultOrStatus) {
  struct Case {
    int result, status, ends_with;
  };
  // result 1 goes on (then Esc ends); 0, accepted and escaped end; a status ends whatever the result.
  const Case cases[] = {{1, 0, kit::escaped},        {0, 0, 0},
                        {kit::accepted, 0, kit::accepted}, {kit::escaped, 0, kit::escaped},
                        {1, kit::accepted, kit::accepted}};
  for (const Case& c : cases) {
    kit::Object* seen = nullptr;
    kit::key_bind(kit::KeyTable::lists, key::ins, [&](kit::Object* running) {
      seen = running;
      if (c.status) kit::cl_set_status(static_cast<kit::ChoiceList*>(running), c.status);
      return c.result;
    });
    term.feed({key::down, key::down, key::ins, key::esc});
    kit::cl_up(list);
    EXPECT_EQ(kit::cl_run(list, 0), c.ends_with) << c.result << "/" << c.status;
    EXPECT_EQ(seen, list);
    EXPECT_EQ(kit::cl_get(list), "row 2");
    while (term.pending_keys()) kit::key_get();  // drop the Esc a finished list left over
  }
}

TEST_F(ChoiceListTest, LongRowsShowCutButStayWhole) {
  kit::mf_rowrpl(mf, 3, "a row much longer than the window");
  EXPECT_EQ(run({key::f5, key::enter}), kit::accepted);
  EXPECT_EQ(views[0].substr(0, 9), "a row m\u00BB");  // the last cell shows the row goes on
  EXPECT_EQ(text_plane(3, 19, 1, 1), "║");  // the border is untouched
  EXPECT_EQ(kit::cl_get(list), "a row much longer than the window");
}

TEST_F(ChoiceListTest, CutRowsNeverHalveAWideCharacter) {
  struct Case {
    const char* row;
    const char* shown;
  } cases[] = {
      {"\u65E5\u672C\u8A9E\u306E\u540D\u524D", "\u65E5\u672C\u8A9E \u00BB"},  // wide up to the mark
      {"a\u65E5\u672C\u8A9E\u306E", "a\u65E5\u672C\u8A9E\u00BB"},               // the mark after one
      {"\u65E5\u672C\u8A9E\u306E", "\u65E5\u672C\u8A9E\u306E"},                 // exactly fits: no mark
      {"cafe\u0301 au lait", "cafe\u0301 au\u00BB"},  // a combining mark joins its letter's cell
  };
  for (const Case& c : cases) {
    kit::mf_rowrpl(mf, 3, c.row);
    kit::cl_up(list);
    EXPECT_EQ(text_plane(3, 11, 1, 8), c.shown) << c.row;
    kit::cl_dn(list);
  }
}

TEST_F(ChoiceListTest, RedrawFollowsTheMemoryFileAndKeepsTheRowInside) {
  kit::cl_up(list);
  kit::cl_set_current(list, 9);
  for (int i = 0; i < 8; ++i) kit::mf_rowdel(mf, 3);  // leaves "row 8", "row 9"
  kit::cl_redraw(list);
  EXPECT_EQ(kit::cl_current(list), 1);
  EXPECT_EQ(text_plane(3, 11, 3, 8), lines({"row 8   ", "row 9   ", "        "}));
  kit::cl_set_current(list, -5);
  EXPECT_EQ(kit::cl_current(list), 0);
}

TEST_F(ChoiceListTest, F1AsksForTheListsKeywordWithoutAGeneralOne) {
  std::vector<std::pair<std::string, std::string>> asked;
  kit::kit_help_hook([&](const std::string& item, const std::string& general) {
    asked.emplace_back(item, general);
  });
  kit::cl_help(list, "*FILE SELECTION");
  EXPECT_EQ(run({key::f1, key::esc}), kit::escaped);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"*FILE SELECTION", ""}));
}

// --- the mouse ------------------------------------------------------------
// The rows show on screen rows 3..6, columns 11..18.

TEST_F(ChoiceListTest, AClickMakesARowCurrentAndADoubleClickActsAsEnter) {
  term.click(4, 15);   // row 1
  term.feed(key::f5);
  term.click(2, 15);   // the border: nothing
  term.click(12, 40);  // outside: nothing
  term.feed(key::f5);
  term.double_click(6, 12);  // row 3: Enter
  EXPECT_EQ(run({}), kit::accepted);
  EXPECT_EQ(currents, (std::vector<int>{1, 1}));
  EXPECT_EQ(kit::cl_current(list), 3);
}

TEST_F(ChoiceListTest, TheSecondPressOfADoubleClickWhoseFirstWentElsewhereDoesNothing) {
  // The first press opened the list (a menu item under the pointer): the
  // second must not choose, nor even move to, the row that lies under it now.
  term.feed_mouse({kit::MouseEvent::Kind::left, 5, 12, true});
  term.feed(key::f5);
  term.click(5, 12);  // now a first press here ...
  term.feed_mouse({kit::MouseEvent::Kind::left, 4, 12, true});  // ... and a second on another row
  term.feed(key::f5);
  EXPECT_EQ(run({key::esc}), kit::escaped);
  EXPECT_EQ(currents, (std::vector<int>{0, 2}));
}

TEST_F(ChoiceListTest, TheWheelScrollsTheWindowAndKeepsTheCurrentRowInSight) {
  term.wheel(4, 12, 1);
  term.feed(key::f5);
  term.wheel(4, 12, 2);  // no further than the last window
  term.feed(key::f5);
  term.wheel(20, 60, -1);  // outside the list: nothing
  term.feed(key::f5);
  term.wheel(3, 11, -1);
  term.feed(key::f5);
  term.wheel(3, 11, -2);  // no further than the first window; the current row comes along
  term.feed(key::f5);
  EXPECT_EQ(run({key::esc}), kit::escaped);
  ASSERT_EQ(views.size(), 5u);
  EXPECT_EQ(views[0], lines({"row 3   ", "row 4   ", "row 5   ", "row 6   "}));
  EXPECT_EQ(views[1], lines({"row 6   ", "row 7   ", "row 8   ", "row 9   "}));
  EXPECT_EQ(views[2], views[1]);
  EXPECT_EQ(views[3], lines({"row 3   ", "row 4   ", "row 5   ", "row 6   "}));
  EXPECT_EQ(views[4], lines({"row 0   ", "row 1   ", "row 2   ", "row 3   "}));
  EXPECT_EQ(currents, (std::vector<int>{3, 6, 6, 6, 3}));
}

TEST_F(ChoiceListTest, TheMarkColumnAndTheRightButtonActAsIns) {
  std::vector<int> marked_rows;
  kit::key_bind(kit::KeyTable::lists, key::ins, [&](kit::Object*) {
    marked_rows.push_back(kit::cl_current(list));
    return 1;
  });
  struct Case {
    bool mark_column;
    std::vector<int> marked;
  };
  for (const Case& c : {Case{true, {1, 3}}, Case{false, {}}}) {
    marked_rows.clear();
    currents.clear();
    kit::cl_mark_column(list, c.mark_column);
    term.click(4, 11);        // the first column of row 1
    term.right_click(6, 15);  // row 3
    term.click(5, 12);        // row 2, not on the mark: only moves
    term.feed(key::f5);
    EXPECT_EQ(run({key::esc}), kit::escaped) << c.mark_column;
    EXPECT_EQ(marked_rows, c.marked) << c.mark_column;
    EXPECT_EQ(currents, std::vector<int>{2}) << c.mark_column;
  }
  // On the mark column both presses of a double click mark; neither is Enter.
  marked_rows.clear();
  kit::cl_mark_column(list, true);
  term.double_click(4, 11);
  EXPECT_EQ(run({key::esc}), kit::escaped);
  EXPECT_EQ(marked_rows, (std::vector<int>{1, 1}));
}

}  // namespace
