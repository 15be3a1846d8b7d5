// The help window: finding what to show, drawing it, its keys.
#include <deque>
#include <string>
#include <vector>

#include "kit/help_window.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/mf_load.h"
#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

// A file of the running test's own: ctest runs the tests in parallel processes.
std::string own_file(const std::string& name, std::string_view bytes) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return kit_test::write_temp_file(
      std::string(info->test_suite_name()) + "_" + info->name() + "_" + name, bytes);
}

// The default place: rows 18 to 23, text rows 19 to 22, columns 1 to 78.
constexpr int first_text_row = 19, text_rows = 4;

// What the terminal showed while help waited for a key.
struct Shot {
  std::vector<std::string> rows;  // all 25
  int cursor_row = 0, cursor_col = 0;
  bool cursor_shown = false;
  int tones = 0;
  std::string row(int r) const { return trimmed(rows[r]); }
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

std::string inner(const std::string& row_text) {
  // Column 1 up to the right border: the text row without the border characters.
  std::u32string u;
  for (char32_t c : kit::decode(row_text)) u += c;
  return Shot::trimmed(kit::utf8(u.substr(1, 78)));
}

class HelpWindowTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::string text = "*A\n";
    for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\n";
    text += "*WIDE\n" + wide_row() + "\nshort\n";
    text += "*G\ngeneral topic\n*EMPTY\n";
    kit::mf_load(own_file("help.hlp", text), 500);
    term.starve_limit = 1;
    term.on_starved = [this] {
      shots.push_back(shot());
      if (script.empty()) {
        ADD_FAILURE() << "help still waits for a key";
        term.feed(key::esc);
        return;
      }
      term.feed(script.front());
      script.pop_front();
    };
  }

  static std::string wide_row() {
    std::string s;
    for (int i = 0; i < 100; ++i) s += static_cast<char>('a' + i % 26);
    return s;
  }

  Shot shot() const {
    Shot s;
    for (int r = 0; r < 25; ++r) s.rows.push_back(term.row_text(r));
    s.cursor_row = term.cursor_row();
    s.cursor_col = term.cursor_col();
    s.cursor_shown = term.cursor_visible();
    s.tones = term.tones();
    return s;
  }

  // Shows help and answers each wait with the next key; shots[i] is the
  // screen before key i.
  void help(const std::string& keyword, const std::string& general, std::vector<int> keys) {
    shots.clear();
    script.assign(keys.begin(), keys.end());
    kit::help_show(keyword, general);
  }

  // The window's text rows in a shot, without the border.
  static std::vector<std::string> window_lines(const Shot& s, int first = first_text_row,
                                               int n = text_rows) {
    std::vector<std::string> out;
    for (int r = first; r < first + n; ++r) out.push_back(inner(s.rows[r]));
    return out;
  }

  std::vector<Shot> shots;
  std::deque<int> script;
};

using Lines = std::vector<std::string>;

TEST_F(HelpWindowTest, WhatARequestShows) {
  const struct {
    const char* keyword;
    const char* general;
    const char* first_line;
    bool plain;
  } cases[] = {
      {"*A", "*G", "line 1", false},
      {"*MISSING", "*G", "general topic", false},
      {"", "*G", "general topic", false},
      {"*MISSING", "", "No help available", true},
      {"Words that are their own help", "*G", "Words that are their own help", true},
      {"*MISSING", "A plain general text", "A plain general text", true},
  };
  for (const auto& c : cases) {
    help(c.keyword, c.general, {key::esc});
    ASSERT_EQ(shots.size(), 1u) << c.keyword;
    EXPECT_EQ(window_lines(shots[0])[0], c.first_line) << c.keyword;
    EXPECT_EQ(shots[0].cursor_shown, !c.plain) << c.keyword;
    // Plain mode says how to leave at once; scrolling mode first says how to scroll.
    EXPECT_EQ(shots[0].row(24).find(c.plain ? kit::help_exit_hint : kit::help_scroll_hint) !=
                  std::string::npos,
              true)
        << c.keyword;
  }
}

TEST_F(HelpWindowTest, WithoutHelpTextEveryRequestHasNoHelp) {
  kit::help_text_install(nullptr);
  help("*A", "*G", {key::esc});
  EXPECT_EQ(window_lines(shots[0])[0], "No help available");
}

TEST_F(HelpWindowTest, PlainTextIsWrappedAtTheWindowWidth) {
  std::string words;
  for (int i = 0; i < 20; ++i) words += "word" + std::to_string(i % 10) + " ";
  help(words, "", {key::esc});  // 20 words of 6 cells: 13 fit in 78 columns
  const Lines l = window_lines(shots[0]);
  EXPECT_EQ(l[0], "word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word0 word1 word2");
  EXPECT_EQ(l[1], "word3 word4 word5 word6 word7 word8 word9");
}

TEST_F(HelpWindowTest, DefaultPlaceAboveTheBottomRowAndEscPutsEverythingBack) {
  kit::Window* w = kit::win_create(0, 0, 25, 80, 7, kit::Border::none);
  kit::win_up(w);
  kit::win_fill(w, 0, 0, -1, '#', 7);
  kit::cur_set(3, 4);
  const std::string text_before = kit_test::text_plane(0, 0, 25, 80);
  const std::string attrs_before = kit_test::attr_plane(0, 0, 25, 80);

  help("*A", "", {key::esc});
  const Shot& s = shots[0];
  EXPECT_EQ(s.rows[17], std::string(80, '#'));
  EXPECT_EQ(kit::decode(s.rows[18])[0], U'┌');
  EXPECT_EQ(kit::decode(s.rows[23])[0], U'└');
  EXPECT_EQ(window_lines(s), (Lines{"line 1", "line 2", "line 3", "line 4"}));
  EXPECT_EQ(s.cursor_row, 19);
  EXPECT_EQ(s.cursor_col, 1);

  EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80), text_before);
  EXPECT_EQ(kit_test::attr_plane(0, 0, 25, 80), attrs_before);
  EXPECT_TRUE(kit::cur_visible());
  EXPECT_EQ(kit::cur_row(), 3);
  EXPECT_EQ(kit::cur_col(), 4);
}

TEST_F(HelpWindowTest, TheMessageLineChangesAfterTheFirstKey) {
  help("*A", "", {key::down, 'x', key::esc});
  EXPECT_NE(shots[0].row(24).find(kit::help_scroll_hint), std::string::npos);
  EXPECT_NE(shots[1].row(24).find(kit::help_exit_hint), std::string::npos);
  EXPECT_NE(shots[2].row(24).find(kit::help_exit_hint), std::string::npos);
}

TEST_F(HelpWindowTest, UpAndDownMoveTheCursorAndScrollAtTheEdges) {
  help("*A", "", {key::down, key::down, key::down, key::down, key::up, key::up, key::up, key::up,
                  key::up, key::esc});
  // Three Downs move the cursor to the bottom row; the fourth scrolls.
  EXPECT_EQ(shots[3].cursor_row, 22);
  EXPECT_EQ(window_lines(shots[3])[0], "line 1");
  EXPECT_EQ(shots[4].cursor_row, 22);
  EXPECT_EQ(window_lines(shots[4]), (Lines{"line 2", "line 3", "line 4", "line 5"}));
  // Back up: the cursor reaches the top row, then the text scrolls back.
  EXPECT_EQ(shots[7].cursor_row, 19);
  EXPECT_EQ(window_lines(shots[7])[0], "line 2");
  EXPECT_EQ(window_lines(shots[8])[0], "line 1");
  EXPECT_EQ(shots[9].cursor_row, 19);  // Up on the first line stays
}

TEST_F(HelpWindowTest, PageKeysScrollByTheWindowLessOneLine) {
  help("*A", "", {key::pgdn, key::pgdn, key::pgdn, key::pgdn, key::pgup, key::pgup, key::pgup,
                  key::esc});
  EXPECT_EQ(window_lines(shots[1])[0], "line 4");
  EXPECT_EQ(window_lines(shots[2])[0], "line 7");
  // The last page: 12 lines, 4 rows.
  EXPECT_EQ(window_lines(shots[3]), (Lines{"line 9", "line 10", "line 11", "line 12"}));
  EXPECT_EQ(window_lines(shots[4])[0], "line 9");
  EXPECT_EQ(shots[4].cursor_row, 22);  // the cursor on the last line
  EXPECT_EQ(window_lines(shots[5])[0], "line 6");
  EXPECT_EQ(window_lines(shots[7])[0], "line 1");
}

TEST_F(HelpWindowTest, HomeAndEndGoSidewaysFirstAndToTheEndsWhenPressedAgain) {
  help("*A", "", {key::end, key::end, key::down, key::home, key::home, key::esc});
  // "line 10" is the widest row: End puts the cursor on its last column.
  EXPECT_EQ(shots[1].cursor_col, 1 + 6);
  EXPECT_EQ(window_lines(shots[1])[0], "line 1");
  EXPECT_EQ(window_lines(shots[2]), (Lines{"line 9", "line 10", "line 11", "line 12"}));
  EXPECT_EQ(shots[2].cursor_row, 22);
  EXPECT_EQ(shots[4].cursor_col, 1);  // Home after Down: a first press, the left end
  EXPECT_EQ(window_lines(shots[4])[0], "line 9");
  EXPECT_EQ(window_lines(shots[5])[0], "line 1");  // pressed again: the first line
  EXPECT_EQ(shots[5].cursor_row, 19);
}

TEST_F(HelpWindowTest, LinesWiderThanTheWindowShiftSideways) {
  std::vector<int> keys(78, key::right);
  keys.insert(keys.end(), {key::end, key::home, key::esc});
  help("*WIDE", "", keys);
  const std::string row = wide_row();
  EXPECT_EQ(window_lines(shots[77])[0], row.substr(0, 78));  // cursor on the last column
  EXPECT_EQ(shots[77].cursor_col, 78);
  EXPECT_EQ(window_lines(shots[78])[0], row.substr(1, 78));  // one more: the view shifts
  EXPECT_EQ(shots[78].cursor_col, 78);
  EXPECT_EQ(window_lines(shots[79])[0], row.substr(22, 78));  // End: the last column, 99
  EXPECT_EQ(window_lines(shots[80])[0], row.substr(0, 78));
  EXPECT_EQ(shots[80].cursor_col, 1);
}

TEST_F(HelpWindowTest, NarrowTopicsNeverShift) {
  std::vector<int> keys(90, key::right);
  keys.push_back(key::esc);
  help("*A", "", keys);
  EXPECT_EQ(shots.back().cursor_col, 78);
  EXPECT_EQ(window_lines(shots.back())[0], "line 1");
}

TEST_F(HelpWindowTest, EmptyTopicShowsAnEmptyWindow) {
  help("*EMPTY", "", {key::down, key::esc});
  EXPECT_EQ(window_lines(shots[0]), (Lines{"", "", "", ""}));
  EXPECT_EQ(shots[1].cursor_row, 19);
}

TEST_F(HelpWindowTest, UnknownKeysBeepAndSoDoScrollingKeysInPlainMode) {
  help("*A", "", {'x', key::f5, key::esc});
  EXPECT_EQ(shots[1].tones, shots[0].tones + 1);
  EXPECT_EQ(shots[2].tones, shots[1].tones + 1);

  help("*MISSING", "", {key::down, key::pgdn, key::home, key::right, key::esc});
  for (int i = 1; i < 5; ++i) EXPECT_EQ(shots[i].tones, shots[i - 1].tones + 1) << i;
  EXPECT_EQ(window_lines(shots[4])[0], "No help available");
}

TEST_F(HelpWindowTest, F1ShowsTheGeneralTopicOnceThenBeeps) {
  help("*A", "*G", {key::f1, key::f1, key::esc});
  EXPECT_EQ(window_lines(shots[1])[0], "general topic");
  EXPECT_EQ(shots[1].tones, shots[0].tones);
  EXPECT_EQ(window_lines(shots[2])[0], "general topic");
  EXPECT_EQ(shots[2].tones, shots[1].tones + 1);

  // Already on the general topic (the item's was missing): nothing more.
  help("*MISSING", "*G", {key::f1, key::esc});
  EXPECT_EQ(shots[1].tones, shots[0].tones + 1);
  help("*A", "", {key::f1, key::esc});
  EXPECT_EQ(shots[1].tones, shots[0].tones + 1);
}

TEST_F(HelpWindowTest, AltF1SwapsBetweenThePlaceAndTheZoomArea) {
  kit::scr_region(7, 0, 16, 80);
  const std::string before = kit_test::text_plane(0, 0, 25, 80);
  help("*A", "", {key::alt_f1, key::alt_f1, key::alt_f1, key::esc});
  EXPECT_EQ(kit::decode(shots[1].rows[7])[0], U'┌');
  EXPECT_EQ(window_lines(shots[1], 8, 13),
            (Lines{"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8",
                   "line 9", "line 10", "line 11", "line 12", ""}));
  EXPECT_EQ(kit::decode(shots[1].rows[17])[0], U'│');  // still inside the zoomed window
  EXPECT_EQ(shots[2].row(7), "");                      // back in its place
  EXPECT_EQ(kit::decode(shots[2].rows[18])[0], U'┌');
  // Leaving while zoomed puts the window back and the screen as it was.
  EXPECT_EQ(kit_test::text_plane(0, 0, 25, 80), before);
  EXPECT_EQ(kit::win_row(kit::help_window()), 18);
}

TEST_F(HelpWindowTest, BoundKeysRunWithTheHelpWindowAndMayEndHelp) {
  kit::Object* running = nullptr;
  int calls = 0;
  kit::key_bind(kit::KeyTable::help, key::shift_f1, [&](kit::Object* o) {
    running = o;
    ++calls;
    kit::win_fill(kit::full_screen(), 20, 0, 80, '%', 7);  // draws over the help window
    return 1;
  });
  kit::key_bind(kit::KeyTable::help, key::alt_x, [](kit::Object*) { return kit::escaped; });
  help("*A", "", {key::shift_f1, key::alt_x});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kit::win_of(running), kit::help_window());
  EXPECT_EQ(window_lines(shots[1]), (Lines{"line 1", "line 2", "line 3", "line 4"}));  // repainted
  EXPECT_EQ(shots.size(), 2u);  // Alt-X's escaped ended help
  EXPECT_EQ(shots[1].tones, shots[0].tones);
}

TEST_F(HelpWindowTest, AWindowThatWasShownStaysShown) {
  kit::win_up(kit::help_window());
  help("*A", "", {key::esc});
  EXPECT_TRUE(kit::win_shown(kit::help_window()));
}

TEST_F(HelpWindowTest, ThePlacedWindowHasItsTitleBarsAndAttributes) {
  kit::pal_set(5, 0x2F, 0x07);
  kit::pal_set(7, 0x4E, 0x07);
  kit::pal_set(17, 0x1E, 0x0F);
  kit::Window* w = kit::help_window();
  kit::win_place(w, 16, 0, 7, 80);
  kit::win_title(w, " Help ", 17, 2);
  kit::win_sbars(w, true, true, false);
  help("*A", "", {key::esc});
  const Shot& s = shots[0];
  EXPECT_EQ(window_lines(s, 17, 5), (Lines{"line 1", "line 2", "line 3", "line 4", "line 5"}));
  EXPECT_EQ(kit::utf8(kit::decode(s.rows[16]).substr(37, 6)), " Help ");
  EXPECT_EQ(term.cell(16, 37).attr, 0x1E);
  EXPECT_EQ(term.cell(17, 1).attr, 0x2F);
  EXPECT_EQ(term.cell(24, 0).attr, 0x4E);
  EXPECT_EQ(kit::decode(s.rows[17])[79], U'↑');   // the vertical bar on the right border
  EXPECT_EQ(kit::decode(s.rows[22])[1], U'←');    // the horizontal bar on the bottom border
  EXPECT_EQ(s.cursor_row, 17);
}

TEST_F(HelpWindowTest, F1InAMenuShowsTheItemTopicOnceHelpIsInstalled) {
  kit::help_install();
  kit::Menu* m = kit::mn_create(kit::mn_bar, 0, 0, 1, 80, 7, kit::Border::none);
  kit::MenuItem* it = kit::mn_item_add(m, 0, 0, "Item", "", nullptr, [] { return 0; });
  kit::mi_help(it, "*A");
  shots.clear();
  script.assign({key::f1, key::esc, key::esc});
  kit::mn_show_run(m, 0);
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(window_lines(shots[1])[0], "line 1");  // shots[0]: the menu before F1
}

TEST_F(HelpWindowTest, TheWheelScrollsTheTopicAndKeepsTheCursorInSight) {
  term.wheel(20, 40, 2);   // six lines down: the cursor goes along with the view
  term.wheel(20, 40, -1);  // three back: the cursor stays on its line
  term.wheel(2, 40, 1);    // above the window: nothing
  help("*A", "", {key::esc});
  EXPECT_EQ(window_lines(shots[0]), (Lines{"line 4", "line 5", "line 6", "line 7"}));
  EXPECT_EQ(shots[0].cursor_row, 22);
}

}  // namespace
