// Menu bar and pull-downs driven by scripted keys on the virtual screen.
#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/mouse.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::attr_plane;
using kit_test::lines;
using kit_test::text_plane;

constexpr int menu_attr = 33, highlight = 9, inactive = 31, quick = 24, msg = 9;
constexpr std::uint8_t menu_byte = 0x17, high_byte = 0x30, inactive_byte = 0x1D, quick_byte = 0x4F;

// A bar "File Edit Tools About" over three pull-downs; "Edit" starts
// unavailable. The file pull-down has a box, a separator at row 3, and an
// unavailable "Save" between "Open" and "Quit".
class MenuTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit::pal_set(9, high_byte, 0x07);
    kit::pal_set(31, inactive_byte, 0x07);

    file = kit::mn_create(kit::mn_pulldown, 1, 0, 6, 14, menu_attr, kit::Border::none);
    kit::bg_box(file, 0, 0, 6, 14, kit::Border::single, menu_attr);
    kit::bg_line(file, 3, menu_attr);
    open = item(file, 1, 2, "Open", "Open a file", "*OPEN");
    save = item(file, 2, 2, "Save", "Save the file", "*SAVE");
    kit::mi_avail(save, false);
    quit = kit::mn_item_add(file, 4, 2, "Quit", "Leave", nullptr, [this] {
      chosen.push_back("Quit");
      return -2;
    });
    kit::mi_quick(quit, 0, quick);

    edit = kit::mn_create(kit::mn_pulldown, 1, 6, 3, 10, menu_attr, kit::Border::single);
    item(edit, 0, 1, "Cut", "Cut", "");

    tools = kit::mn_create(kit::mn_pulldown, 1, 12, 4, 12, menu_attr, kit::Border::single);
    item(tools, 0, 1, "Sort", "Sort the lines", "*SORT");
    item(tools, 1, 1, "Count", "Count the lines", "");

    bar = kit::mn_create(kit::mn_bar, 0, 0, 1, 80, menu_attr, kit::Border::none);
    bar_file = kit::mn_item_add(bar, 0, 0, "File", "Files", file, nullptr);
    bar_edit = kit::mn_item_add(bar, 0, 6, "Edit", "Editing", edit, nullptr);
    kit::mn_item_add(bar, 0, 12, "Tools", "Tools", tools, nullptr);
    kit::mn_item_add(bar, 0, 20, "About", "About it", nullptr, [this] {
      chosen.push_back("About");
      return 0;
    });
    for (int i = 0; i < kit::mn_item_count(bar); ++i) kit::mi_quick(kit::mn_item(bar, i), 0, quick);
    kit::mi_avail(bar_edit, false);
    for (kit::Menu* m : {bar, file, edit, tools}) kit::mn_msgline(m, 23, 0, 1, 80, msg);
  }

  kit::MenuItem* item(kit::Menu* m, int row, int col, std::string label, std::string desc,
                      std::string help) {
    kit::MenuItem* it = kit::mn_item_add(m, row, col, label, std::move(desc), nullptr, [this, label] {
      chosen.push_back(label);
      return 0;
    });
    kit::mi_quick(it, 0, quick);
    kit::mi_help(it, std::move(help));
    return it;
  }

  int run_bar(std::initializer_list<int> keys) {
    term.feed(keys);
    kit::mn_up(bar);
    return kit::mn_run(bar, 0);
  }

  kit::Menu *bar = nullptr, *file = nullptr, *edit = nullptr, *tools = nullptr;
  kit::MenuItem *open = nullptr, *save = nullptr, *quit = nullptr;
  kit::MenuItem *bar_file = nullptr, *bar_edit = nullptr;
  std::vector<std::string> chosen;
};

TEST_F(MenuTest, PullDownShowsBoxSeparatorCheckMarkAndItemStates) {
  kit::mi_check(open, true);
  // Down opens the file pull-down; the key routine looks at the screen while it is open.
  std::string text, attrs;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    text = text_plane(1, 0, 6, 14);
    attrs = attr_plane(2, 1, 2, 6);
    return 0;
  });
  EXPECT_EQ(run_bar({key::down, key::f5, key::esc, key::esc}), kit::escaped);
  EXPECT_EQ(text, lines({"┌────────────┐",
                         "│√Open       │",
                         "│ Save       │",
                         "├────────────┤",
                         "│ Quit       │",
                         "└────────────┘"}));
  // Current "Open" in the highlight with its quick letter in its own
  // attribute; "Save" unavailable, all of it in the inactive attribute.
  EXPECT_EQ(attrs, lines({"17 4F 30 30 30 17", "17 1D 1D 1D 1D 17"}));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuTest, BarShowsUnavailableItemAndQuickLetters) {
  kit::mn_up(bar);
  EXPECT_EQ(text_plane(0, 0, 1, 26), "File  Edit  Tools   About ");
  // Quick letters of the available items; "Edit" all in the inactive attribute.
  EXPECT_EQ(attr_plane(0, 0, 1, 8), "4F 17 17 17 17 17 1D 1D");
  EXPECT_EQ(attr_plane(0, 12, 1, 2), "4F 17");
}

TEST_F(MenuTest, CurrentItemStaysVisibleWhenItsHighlightLooksLikeTheMenu) {
  // Monochrome: the menu (33) and the highlight (9) are both 0x07, so the
  // current item is shown in reverse video instead.
  kit::vid_mode_set(2);
  std::string attrs;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    attrs = attr_plane(2, 1, 2, 6);
    return 0;
  });
  EXPECT_EQ(run_bar({key::down, key::f5, key::esc, key::esc}), kit::escaped);
  // "Open" current, its quick letter in 24 (0x70); "Save" unavailable (31, 0x07).
  EXPECT_EQ(attrs, lines({"07 70 70 70 70 07", "07 07 07 07 07 07"}));
}

TEST_F(MenuTest, UpDownSkipUnavailableItemsAndSeparatorsAndWrap) {
  // Open, Down -> Quit (skips Save and the separator), Down wraps to Open, Up wraps to Quit.
  EXPECT_EQ(run_bar({key::down, key::down, key::down, key::up, key::enter}), -2);
  EXPECT_EQ(chosen, std::vector<std::string>{"Quit"});
}

TEST_F(MenuTest, HomeAndEndJumpToTheFirstAndLastChoosableItem) {
  // End -> Quit; End, Home -> Open, whose next item is Quit (Save is unavailable).
  EXPECT_EQ(run_bar({key::down, key::end, key::enter}), -2);
  EXPECT_EQ(run_bar({key::down, key::end, key::home, key::down, key::enter}), -2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Quit", "Quit"}));
}

TEST_F(MenuTest, ActionMinusTwoEndsAndTakesThePullDownDown) {
  kit::mn_up(bar);
  const std::string before = text_plane(1, 0, 6, 14);
  term.feed({key::enter, key::down, key::enter});
  EXPECT_EQ(kit::mn_run(bar, 0), -2);
  EXPECT_EQ(text_plane(1, 0, 6, 14), before);
}

TEST_F(MenuTest, OtherActionResultsKeepThePullDownOpenAndRedrawIt) {
  kit::Menu* pull = kit::mn_create(kit::mn_pulldown, 1, 30, 3, 10, menu_attr, kit::Border::single);
  kit::Menu* top = kit::mn_create(kit::mn_bar, 0, 30, 1, 20, menu_attr, kit::Border::none);
  kit::mn_item_add(top, 0, 0, "Draw", "", pull, nullptr);
  kit::mn_item_add(top, 0, 6, "Other", "", nullptr, nullptr);
  int runs = 0;
  // The action draws over the bar and the open pull-down, as a screen of its own would.
  kit::mn_item_add(pull, 0, 0, "Scribble", "", nullptr, [&] {
    ++runs;
    for (int r = 0; r < 4; ++r)
      for (int c = 30; c < 40; ++c) kit::screen_put(r, c, kit::Cell{U'#', 0x07});
    return 0;
  });
  kit::mn_up(top);
  std::string shown;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    shown = text_plane(0, 30, 4, 10);
    return 0;
  });
  term.feed({key::down, key::enter, key::f5, key::esc, key::esc});
  EXPECT_EQ(kit::mn_run(top, 0), kit::escaped);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(shown, lines({"Draw  Othe",
                          "┌────────┐",
                          "│Scribble│",
                          "└────────┘"}));
}

TEST_F(MenuTest, LeftRightMoveToNeighbouringPullDownsSkippingUnavailable) {
  std::vector<kit::Object*> seen;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object* running) {
    seen.push_back(running);
    return 0;
  });
  // File open; Right skips the unavailable Edit and opens Tools; Right again
  // highlights About (no pull-down); Right wraps to File, which opens again.
  EXPECT_EQ(run_bar({key::down, key::f5, key::right, key::f5, key::right, key::f5, key::right,
                     key::f5, key::left, key::left, key::f5, key::esc, key::esc}),
            kit::escaped);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], file);
  EXPECT_EQ(seen[1], tools);
  EXPECT_EQ(seen[2], bar);
  EXPECT_EQ(seen[3], file);
  EXPECT_EQ(seen[4], tools);  // Left wraps File -> About -> Tools
}

TEST_F(MenuTest, EscClosesPullDownThenEndsOnTheBar) {
  kit::mn_up(bar);
  const std::string screen = text_plane(1, 0, 6, 30);
  std::string closed;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    closed = text_plane(1, 0, 6, 30);
    return 0;
  });
  term.feed({key::enter, key::esc, key::f5, key::esc});
  EXPECT_EQ(kit::mn_run(bar, 0), kit::escaped);
  EXPECT_EQ(closed, screen);
}

TEST_F(MenuTest, QuickSelectInEitherCaseButNotOnUnavailableItems) {
  // 't' opens Tools, 'C' chooses Count; 'e' (unavailable Edit) beeps and does nothing.
  const int tones = term.tones();
  EXPECT_EQ(run_bar({'e', 't', 'C', key::esc, 'f', 's', 'q'}), -2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Count", "Quit"}));
  EXPECT_EQ(term.tones() - tones, 2);  // 'e' on the bar, 's' (unavailable Save)
}

TEST_F(MenuTest, UnavailableItemCannotBeChosenAndBecomesChoosable) {
  EXPECT_EQ(run_bar({'e', key::esc}), kit::escaped);
  kit::mi_avail(bar_edit, true);
  kit::mi_avail(save, true);
  EXPECT_EQ(run_bar({'e', key::enter, key::esc, key::left, key::down, key::down, key::enter,
                     key::esc, key::esc}),
            kit::escaped);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Cut", "Save"}));
}

TEST_F(MenuTest, BoundKeyRunsWithThePullDownAndCanEndTheMenu) {
  kit::Object* running = nullptr;
  kit::key_bind(kit::KeyTable::menus, key::alt_x, [&](kit::Object* obj) {
    running = obj;
    return -2;
  });
  EXPECT_EQ(run_bar({'t', key::alt_x}), -2);
  EXPECT_EQ(running, tools);
}

TEST_F(MenuTest, DescriptionOfTheCurrentItemStandsOnRow23) {
  kit::Window* below = kit::win_create(23, 0, 1, 80, 7, kit::Border::none);
  kit::win_puts(below, 0, 0, "status line beneath", 7);
  kit::win_up(below);
  std::vector<std::string> rows;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    rows.push_back(kit::screen_row_text(23));
    return 0;
  });
  EXPECT_EQ(run_bar({key::f5, key::enter, key::f5, key::down, key::f5, key::esc, key::f5,
                     key::esc}),
            kit::escaped);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 6), "Files ");
  EXPECT_EQ(rows[1].substr(0, 12), "Open a file ");
  EXPECT_EQ(rows[2].substr(0, 6), "Leave ");
  EXPECT_EQ(rows[3].substr(0, 6), "Files ");
  EXPECT_EQ(attr_plane(23, 0, 1, 1), "1F");
  EXPECT_EQ(kit::screen_row_text(23).substr(0, 19), "status line beneath");
}

TEST_F(MenuTest, QuickSelectShowsTheChosenItemsDescriptionWhileItRuns) {
  // "Sort" is current when Tools opens; 'p' chooses "Peek", whose screen
  // must not stand under the description of "Sort".
  std::string during;
  kit::mn_item_add(tools, 2, 1, "Peek", "Peek at the lines", nullptr, [&] {
    during = kit::screen_row_text(23);
    return -2;
  });
  kit::mi_quick(kit::mn_item(tools, 2), 0, quick);
  EXPECT_EQ(run_bar({'t', 'p'}), -2);
  EXPECT_EQ(during.substr(0, 18), "Peek at the lines ");
}

TEST_F(MenuTest, MessageLineIsBlankWhenNoItemIsCurrent) {
  kit::Menu* dead = kit::mn_create(kit::mn_bar, 5, 5, 3, 10, menu_attr, kit::Border::single);
  kit::mi_avail(kit::mn_item_add(dead, 0, 1, "Gone", "Not here", nullptr, nullptr), false);
  kit::mn_msgline(dead, 23, 0, 1, 80, msg);
  std::string row;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    row = kit::screen_row_text(23);
    return 0;
  });
  term.feed({key::f5, key::enter, key::esc});
  EXPECT_EQ(kit::mn_show_run(dead, 0), kit::escaped);
  EXPECT_EQ(row, std::string(80, ' '));
  EXPECT_EQ(kit::mn_current(dead), -1);
}

TEST_F(MenuTest, F1AsksForHelpWithItemAndGeneralKeyword) {
  std::vector<std::pair<std::string, std::string>> asked;
  kit::kit_help_hook([&](const std::string& item, const std::string& general) {
    asked.emplace_back(item, general);
  });
  kit::mn_help(bar, "*MENU HELP");
  EXPECT_EQ(run_bar({key::f1, key::down, key::f1, key::esc, key::esc}), kit::escaped);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"", "*MENU HELP"}));
  EXPECT_EQ(asked[1], (std::pair<std::string, std::string>{"*OPEN", "*MENU HELP"}));
}

// The two-choice box: a pop-up of two items side by side, run from the
// current value, taken down and freed afterwards.
TEST_F(MenuTest, TwoChoiceBoxStartsOnCurrentValueAndReportsTheChoice) {
  struct Case {
    int start;
    std::initializer_list<int> keys;
    int result, chosen;
  };
  const Case cases[] = {
      {1, {key::enter}, -2, 1},            // opens on "Off"
      {0, {key::right, key::enter}, -2, 1},
      {1, {key::right, key::enter}, -2, 0},  // wraps
      {0, {'f'}, -2, 1},                   // quick letter at position 1 of the second label
      {1, {'O'}, -2, 0},
      {0, {key::esc}, kit::escaped, -1},
  };
  for (const Case& c : cases) {
    kit::mn_up(bar);
    const std::string before = text_plane(3, 58, 4, 16);
    kit::Menu* box = kit::mn_create(kit::mn_bar, 3, 58, 3, 14, 22, kit::Border::single);
    int got = -1;
    auto store = [&] {
      got = kit::mn_current(box);
      return -2;
    };
    kit::mi_quick(kit::mn_item_add(box, 0, 2, "On ", "on", nullptr, store), 0, quick);
    kit::mi_quick(kit::mn_item_add(box, 0, 7, "Off", "off", nullptr, store), 1, quick);
    kit::mn_shadow(box, 23);
    term.feed(c.keys);
    EXPECT_EQ(kit::mn_show_run(box, c.start), c.result);
    EXPECT_EQ(got, c.chosen);
    kit::obj_free(box);
    EXPECT_EQ(text_plane(3, 58, 4, 16), before);
  }
}

TEST_F(MenuTest, StripBoxHeadingIsCentredBetweenBoxAndSeparator) {
  kit::Menu* strip = kit::mn_create(kit::mn_bar, 7, 35, 7, 19, 22, kit::Border::none);
  kit::bg_box(strip, 0, 0, 7, 19, kit::Border::single, 22);
  kit::bg_line(strip, 2, 22);
  kit::mn_text(strip, 1, -1, "Strip", 22);
  kit::mn_item_add(strip, 3, 2, "Leading", "", nullptr, [] { return -2; });
  kit::mn_item_add(strip, 4, 2, "Trailing", "", nullptr, [] { return -2; });
  kit::mn_item_add(strip, 5, 2, "Both", "", nullptr, [] { return -2; });
  std::string shown;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object*) {
    shown = text_plane(7, 35, 4, 19);
    return 0;
  });
  term.feed({key::f5, key::down, key::down, key::enter});
  EXPECT_EQ(kit::mn_show_run(strip, 0), -2);
  EXPECT_EQ(kit::mn_current(strip), 2);
  EXPECT_EQ(shown, lines({"┌─────────────────┐",
                          "│      Strip      │",
                          "├─────────────────┤",
                          "│ Leading         │"}));
}

// --- the mouse ------------------------------------------------------------
// Screen cells of the fixture: the bar titles File 0-3, Edit 6-9 (unavailable),
// Tools 12-16, About 20-24 on row 0; File's items Open (2, 2), Save (3, 2,
// unavailable), the separator on row 4, Quit (5, 2); Tools' Sort on (2, 13).

// Each step is a click; F5 after it records which menu runs.
TEST_F(MenuTest, ClicksOpenSwitchAndClosePullDowns) {
  std::vector<kit::Object*> seen;
  kit::key_bind(kit::KeyTable::menus, key::f5, [&](kit::Object* running) {
    seen.push_back(running);
    return 0;
  });
  struct Step {
    int row, col;
    bool double_click;
    const char* what;
    kit::Menu* expected;
  };
  const Step steps[] = {
      {0, 1, false, "a title opens its pull-down", file},
      {4, 5, false, "the separator inside it does nothing", file},
      {0, 14, false, "another title opens that one instead", tools},
      {0, 14, false, "its own title closes it", bar},
      {0, 7, false, "an unavailable title does nothing", bar},
      {0, 2, false, "File again", file},
      {15, 40, false, "a click outside closes it", bar},
      {0, 2, true, "a double click on a title leaves it open", file},
      {15, 40, true, "a second press whose first went elsewhere does nothing", file},
  };
  for (const Step& s : steps) {
    if (s.double_click && s.row == 0)
      term.double_click(s.row, s.col);
    else if (s.double_click)  // only the second press
      term.feed_mouse({kit::MouseEvent::Kind::left, s.row, s.col, true});
    else
      term.click(s.row, s.col);
    term.feed(key::f5);
  }
  EXPECT_EQ(run_bar({key::esc, key::esc}), kit::escaped);
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], steps[i].expected) << steps[i].what;
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuTest, AClickOnAnItemChoosesItAsEnterWould) {
  term.click(0, 1);
  term.click(3, 3);  // Save: unavailable, nothing happens
  term.click(2, 9);  // Open: anywhere on its row of the pull-down
  term.click(5, 2);  // Quit ends the menu (-2)
  EXPECT_EQ(run_bar({}), -2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Open", "Quit"}));
  EXPECT_EQ(text_plane(2, 0, 1, 14), std::string(14, ' ')) << "the pull-down was taken down";
}

TEST_F(MenuTest, ADoubleClickOnAnItemChoosesItOnce) {
  term.click(0, 1);
  term.double_click(2, 3);  // Open; its action keeps the pull-down open
  EXPECT_EQ(run_bar({key::esc, key::esc}), kit::escaped);
  EXPECT_EQ(chosen, std::vector<std::string>{"Open"});
}

TEST_F(MenuTest, AClickOnABarItemWithoutPullDownRunsIt) {
  term.click(0, 1);   // File open
  term.click(0, 21);  // About: closes File and runs About
  EXPECT_EQ(run_bar({key::esc}), kit::escaped);
  EXPECT_EQ(chosen, std::vector<std::string>{"About"});
}

TEST_F(MenuTest, AClickOutsideABoxOfItsOwnIsIgnored) {
  kit::Menu* box = kit::mn_create(kit::mn_bar, 3, 58, 3, 14, 22, kit::Border::single);
  int picked = -1;
  auto pick = [&] {
    picked = kit::mn_current(box);
    return -2;
  };
  kit::mn_item_add(box, 0, 2, "Yes", "", nullptr, pick);
  kit::mn_item_add(box, 0, 7, "No ", "", nullptr, pick);
  term.click(10, 10);  // nowhere near it
  term.wheel(4, 61, 1);
  term.right_click(4, 66);
  term.click(4, 66);  // "No"
  EXPECT_EQ(kit::mn_show_run(box, 0), -2);
  EXPECT_EQ(picked, 1);
  kit::obj_free(box);
}

}  // namespace
