// The print-setup form: its fields, the page-header and port pick lists,
// the header and footer questions its hooks ask, and the file-list keys
// that must rest while a pick list is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "forms_fixture.h"
#include "kit/choice_list.h"
#include "kit/memfile.h"
#include "platform/keycodes.h"
#include "selection/selection.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "texts/messages.h"
#include "ui/screen_objects.h"

namespace settings_test {
namespace {

using settings::current;
using texts::Group;
using texts::msg;

// Screen places: the form's text area starts at row 9, column 21; each
// prompt at column 22.
constexpr int top = 9, prompt_col = 22;
constexpr int header_field = 5, footer_field = 6, port_field = 10;

std::string label(int n) { return msg(Group::label, n); }

class PrintSetup : public FormsTest {
 protected:
  void to_field(int field) {
    for (int i = 0; i < field; ++i) term.feed(key::down);
  }
  // Opens the page-header list from the field, chooses `row`, leaves the field.
  void pick_header(int row) {
    term.feed({key::space, key::home});
    for (int i = 0; i < row; ++i) term.feed(key::down);
    term.feed({key::enter, key::down});
  }
  bool header_form_seen() const { return !waits_showing(prompt(28)).empty(); }
  bool footer_form_seen() const { return !waits_showing(prompt(29)).empty(); }
  // Waits while the page-header list (double border at row 14, column 21)
  // or the port list (row 16, column 44) was up.
  std::vector<const Wait*> list_waits() const {
    std::vector<const Wait*> found;
    for (const Wait& w : waits)
      if (at(w, 14, 21, 1) == "╔" || at(w, 16, 44, 1) == "╔") found.push_back(&w);
    return found;
  }
};

TEST_F(PrintSetup, FieldsPromptsAndValuesWithTheDefaults) {
  current().header_choice_text = label(40);
  current().printer_device = label(46);
  term.feed(key::esc);
  settings::edit_print_setup();
  ASSERT_EQ(waits.size(), 1u);
  const Wait& w = waits[0];
  EXPECT_EQ(at(w, 8, 20, 1), "┌");
  EXPECT_EQ(at(w, 8, 55, 1), "┐");
  EXPECT_EQ(at(w, 21, 20, 1), "└");
  EXPECT_EQ(at(w, 21, 55, 1), "┘");
  struct Row {
    int row, prompt;
    std::string value;
  };
  const Row rows[] = {
      {0, 18, "66 "}, {1, 19, "2  "}, {2, 20, "0  "},  {3, 21, "0  "},  {4, 14, "80 "},
      {7, 23, "No "}, {8, 25, "No "}, {9, 26, "No "}, {10, 27, "Yes"}, {11, 30, label(46)},
  };
  for (const Row& r : rows) {
    const std::string p = prompt(r.prompt);
    EXPECT_EQ(at(w, top + r.row, prompt_col, static_cast<int>(p.size())), p) << r.row;
    EXPECT_EQ(at(w, top + r.row, prompt_col + static_cast<int>(p.size()), static_cast<int>(r.value.size())),
              r.value)
        << r.row;
  }
  // The page header: prompt on row 5, the input under it.
  EXPECT_EQ(at(w, top + 5, prompt_col, static_cast<int>(prompt(22).size())), prompt(22));
  EXPECT_EQ(at(w, top + 6, prompt_col, static_cast<int>(label(40).size())), label(40));
  EXPECT_EQ(at(w, 23, 0, static_cast<int>(description(52).size())), description(52));
  EXPECT_EQ(at(w, 24, 0, static_cast<int>(status_text(3).size())), status_text(3));
  EXPECT_EQ(now(24, 0, static_cast<int>(status_text(0).size())), status_text(0));
}

TEST_F(PrintSetup, NumbersOutsideTheirBoundsAreRefused) {
  struct Case {
    int field;
    const char* typed;
    std::int16_t settings::Settings::*setting;
  };
  const Case cases[] = {
      {0, "29 ", &settings::Settings::linesperpage},      {0, "101", &settings::Settings::linesperpage},
      {1, "11 ", &settings::Settings::topbottommargin},   {2, "11 ", &settings::Settings::spacebetweenlines},
      {3, "41 ", &settings::Settings::leftmargin},        {4, "39 ", &settings::Settings::rightmargin},
      {4, "193", &settings::Settings::rightmargin},
  };
  for (const Case& c : cases) {
    const std::int16_t before = current().*c.setting;
    to_field(c.field);
    term.feed_text(c.typed);
    term.feed({key::enter, key::down, key::esc});  // neither accepts nor leaves
    const int tones = term.tones();
    settings::edit_print_setup();
    EXPECT_EQ(current().*c.setting, before) << c.typed;
    EXPECT_EQ(term.tones() - tones, 2) << c.typed;
  }
}

TEST_F(PrintSetup, OnlyHeaderRowsFourAndFiveAskForTheHeaderText) {
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    current().header_text.clear();
    waits.clear();
    to_field(header_field);
    pick_header(row);
    const bool asks = row >= 4;
    if (asks) {
      term.feed_text("Title");
      term.feed(key::enter);
    }
    term.feed(key::esc);  // in the footer field: what the hook stored stays
    settings::edit_print_setup();
    EXPECT_EQ(current().pageheader, row);
    EXPECT_EQ(current().header_choice_text, label(40 + row));
    EXPECT_EQ(header_form_seen(), asks);
    EXPECT_EQ(current().header_text, asks ? "Title" : "");
  }
}

TEST_F(PrintSetup, EscInTheHeaderTextFormKeepsThePreviousText) {
  current().header_text = "Old";
  to_field(header_field);
  pick_header(5);
  term.feed_text("New");
  term.feed({key::esc, key::enter});
  settings::edit_print_setup();
  EXPECT_TRUE(header_form_seen());
  EXPECT_EQ(current().header_text, "Old");
  EXPECT_EQ(current().pageheader, 5);
}

TEST_F(PrintSetup, EscInThePageHeaderFieldStoresNoPickedRow) {
  to_field(header_field);
  term.feed({key::space, key::down, key::down, key::down, key::down, key::enter});  // row 4 shown
  term.feed(key::esc);
  settings::edit_print_setup();
  EXPECT_FALSE(header_form_seen());
  EXPECT_EQ(current().pageheader, 0);
  EXPECT_EQ(current().header_choice_text, label(40));
  EXPECT_EQ(kit::cl_current(settings::settings_forms().header_list), 0);
  EXPECT_TRUE(file_list_keys_bound());
}

TEST_F(PrintSetup, PageFooterYesAsksForTheFooterTextWhenTheFieldIsLeft) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // in the footer field
    int footer;
    bool asks;
  };
  const Case cases[] = {
      {"yes then down", {key::space, key::down}, 1, true},
      {"yes then enter", {key::space, key::enter}, 1, true},
      {"no then down", {key::down}, 0, false},
      {"yes then esc", {key::space, key::esc}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current().pagefooter = 0;
    current().footer_text.clear();
    waits.clear();
    to_field(footer_field);
    for (int k : c.keys) term.feed(k);
    if (c.asks) {
      term.feed_text("The end");
      term.feed(key::enter);
    }
    if (c.keys.back() == key::down) term.feed(key::esc);
    settings::edit_print_setup();
    EXPECT_EQ(current().pagefooter, c.footer);
    EXPECT_EQ(footer_form_seen(), c.asks);
    EXPECT_EQ(current().footer_text, c.asks ? "The end" : "");
  }
}

TEST_F(PrintSetup, LeavingAHookedFieldStoresTheFieldsBeforeIt) {
  term.feed_text("40 ");
  to_field(header_field);
  term.feed({key::down, key::esc});  // header left unchanged; Esc in the footer field
  settings::edit_print_setup();
  EXPECT_EQ(current().linesperpage, 40);
}

TEST_F(PrintSetup, ThePortListSetsPrinterPortAndTheDevice) {
  struct Case {
    std::vector<int> keys;  // in the port field, before Enter accepts the form
    int port;
  };
  const Case cases[] = {
      {{key::space, key::down, key::down, key::enter}, 2},
      {{key::right}, 1},
      {{key::space, key::end, key::enter}, 3},
      {{key::space, key::down, key::esc}, 0},  // the list escaped: nothing picked
  };
  for (const Case& c : cases) {
    current().printerport = 0;
    current().printer_device = label(46);
    term.feed(key::up);  // wraps to the last field
    for (int k : c.keys) term.feed(k);
    term.feed(key::enter);
    settings::edit_print_setup();
    EXPECT_EQ(current().printerport, c.port);
    EXPECT_EQ(current().printer_device, label(46 + c.port));
    EXPECT_TRUE(file_list_keys_bound());
  }
}

TEST_F(PrintSetup, TheListsOpenOnTheStoredRows) {
  current().pageheader = 3;
  current().header_choice_text = label(43);
  to_field(header_field);
  term.feed({key::space, key::enter, key::esc});
  settings::edit_print_setup();
  const std::vector<const Wait*> shown = list_waits();
  ASSERT_EQ(shown.size(), 1u);
  // Row 3 of the list is its fourth row: screen row 18, in the highlight.
  EXPECT_EQ(at(*shown[0], 18, 22, static_cast<int>(label(43).size())), label(43));
  EXPECT_EQ(current().pageheader, 3);
}

// While a pick list is up, Ins, +, -, *, F2 and F3 must not reach the file
// list (the list would end, or marks change, or the pattern form open).
TEST_F(PrintSetup, FileListKeysRestInsideThePickListsAndWorkAfterwards) {
  for (const char* name : {"a.txt", "b.txt"}) std::ofstream(std::filesystem::path(root) / name) << "x\n";
  selection::rebuild_file_list("*.*");
  const std::vector<std::string> before = [] {
    std::vector<std::string> rows;
    for (int r = 0; r < kit::mf_rows(ui::objects().file_list); ++r)
      rows.push_back(kit::mf_rowget(ui::objects().file_list, r));
    return rows;
  }();
  ASSERT_EQ(before.size(), 3u);
  const std::vector<int> file_keys = {key::ins, '+', '-', '*', key::f2, key::f3};

  to_field(header_field);
  term.feed(key::space);
  for (int k : file_keys) term.feed(k);
  term.feed(key::enter);  // still the list: picks row 0
  to_field(port_field - header_field);
  term.feed(key::space);
  for (int k : file_keys) term.feed(k);
  term.feed({key::enter, key::esc});
  settings::edit_print_setup();

  const std::vector<const Wait*> in_lists = list_waits();
  ASSERT_EQ(in_lists.size(), 2 * (file_keys.size() + 1));
  for (const Wait* w : in_lists) EXPECT_TRUE(w->file_keys_unbound);
  EXPECT_TRUE(waits_showing(prompt(0)).empty()) << "F2 opened the pattern form";
  for (int r = 0; r < 3; ++r) EXPECT_EQ(kit::mf_rowget(ui::objects().file_list, r), before[r]);
  EXPECT_TRUE(file_list_keys_bound());
  EXPECT_TRUE(waits.front().file_keys_bound);  // bound in the number fields

  // And in the browser "+" marks every file again.
  selection::rebuild_pending = 0;
  term.feed({'+', key::esc});
  selection::select_files();
  EXPECT_NE(kit::mf_rowget(ui::objects().file_list, 1), before[1]);
  EXPECT_NE(kit::mf_rowget(ui::objects().file_list, 2), before[2]);
}

}  // namespace
}  // namespace settings_test
