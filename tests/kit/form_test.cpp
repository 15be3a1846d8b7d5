// Forms driven by scripted keys on the virtual screen.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/choice_list.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::attr_plane;
using kit_test::lines;
using kit_test::text_plane;

// A form like the program's small ones: a number with a range, a toggle
// kept in one byte, a text field on the row below its prompt, fixed text.
class FormTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form = kit::fm_create(5, 10, 8, 30, 22, kit::Border::single);
    kit::FieldDef n;
    n.prompt = "Length: ";
    n.picture = "999";
    n.number = &length;
    n.help = "*LEN";
    n.description = "How long";
    len_field = kit::fm_field_add(form, n);
    kit::fld_range(len_field, 1, 80);

    kit::FieldDef t;
    t.row = 1;
    t.prompt = "Fill: ";
    t.toggle = &fill;
    t.description = "Pad short lines";
    fill_field = kit::fm_field_add(form, t);

    kit::FieldDef s;
    s.row = 2;
    s.prompt = "Name:";
    s.input_below = true;
    s.picture = std::string(8, 'X');
    s.text = &name;
    name_field = kit::fm_field_add(form, s);

    kit::fm_text(form, 5, 1, "Fixed words", 22);
    kit::fm_msgline(form, 23, 0, 1, 80, 9);
  }

  int run(std::initializer_list<int> keys) {
    term.feed(keys);
    return kit::fm_run(form);
  }

  kit::Form* form = nullptr;
  kit::Field *len_field = nullptr, *fill_field = nullptr, *name_field = nullptr;
  std::int16_t length = 8;
  std::uint8_t fill = 0;
  std::string name = "ab";
};

TEST_F(FormTest, ShowsPromptsInputsAndFixedText) {
  std::string shown, attrs;
  int crow = -1, ccol = -1;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object*) {
    shown = text_plane(6, 11, 6, 16);
    attrs = attr_plane(6, 18, 1, 5);
    crow = kit::cur_row();
    ccol = kit::cur_col();
    return 0;
  });
  EXPECT_EQ(run({key::right, key::f5, key::esc}), kit::escaped);
  EXPECT_EQ(shown, lines({" Length: 8      ",
                          " Fill: No       ",
                          " Name:          ",
                          " ab             ",
                          "                ",
                          " Fixed words    "}));
  // Prompt in the form's attribute, input in the input attribute (entry 7).
  EXPECT_EQ(attrs, "70 70 1F 1F 1F");
  EXPECT_EQ(crow, 6);
  EXPECT_EQ(ccol, 21);  // the second position of the number
}

TEST_F(FormTest, EnterStoresEveryFieldAndEscStoresNothing) {
  const std::initializer_list<int> edit = {'4', '2', key::down, key::space, key::down,
                                           key::end, 'c', 'd'};
  std::vector<int> keys(edit);
  keys.push_back(key::esc);
  for (int k : keys) term.feed(k);
  EXPECT_EQ(kit::fm_run(form), kit::escaped);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(fill, 0);
  EXPECT_EQ(name, "ab");

  keys.back() = key::enter;
  for (int k : keys) term.feed(k);
  EXPECT_EQ(kit::fm_run(form), kit::accepted);
  EXPECT_EQ(length, 42);
  EXPECT_EQ(fill, 1);
  EXPECT_EQ(name, "abcd");  // stored without the padding
}

TEST_F(FormTest, TextFieldsHoldUtf8AndShowCharacters) {
  // é ß 日 take 2 + 2 + 3 of the field's 8 bytes and 1 + 1 + 2 cells; a
  // further 2-byte letter no longer fits; Left then Backspace takes ß whole.
  std::string shown;
  int ccol = -1;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object*) {
    shown = text_plane(9, 11, 1, 9);
    ccol = kit::cur_col();
    return 0;
  });
  const int tones = term.tones();
  EXPECT_EQ(run({key::down, key::down, key::del, key::del, 0xE9, 0xDF, 0x65E5, 0xE4, key::f5,
                 key::enter}),
                kit::accepted);
  EXPECT_EQ(name, "\u00E9\u00DF\u65E5");
  EXPECT_EQ(shown, " \u00E9\u00DF\u65E5    ");
  EXPECT_EQ(ccol, 11 + 1 + 4);  // on the last byte: after the 4 cells of the text
  EXPECT_EQ(term.tones() - tones, 1);

  EXPECT_EQ(run({key::down, key::down, key::end, key::left, key::backspace, key::f5, key::enter}),
            kit::accepted);
  EXPECT_EQ(name, "\u00E9\u65E5");
  EXPECT_EQ(ccol, 11 + 1 + 1);
}

TEST_F(FormTest, NumberOutsideItsRangeIsRefusedWithABeep) {
  // 99 > 80: Enter beeps and the form goes on; Down beeps too and the cursor
  // stays; then 12 is typed over it and accepted.
  const int tones = term.tones();
  std::vector<int> fields;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object* f) {
    fields.push_back(kit::fm_current(static_cast<kit::Form*>(f)));
    return 0;
  });
  EXPECT_EQ(run({'9', '9', key::enter, key::down, key::f5, key::home, '1', '2', key::enter}),
            kit::accepted);
  EXPECT_EQ(term.tones() - tones, 2);
  EXPECT_EQ(fields, std::vector<int>{0});
  EXPECT_EQ(length, 12);
}

TEST_F(FormTest, EmptyNumberIsRefusedAndZeroOnlyWhenAllowed) {
  EXPECT_EQ(run({key::del, key::enter, '5', key::enter}), kit::accepted);
  EXPECT_EQ(length, 5);
  kit::fld_range(len_field, 0, 10);
  EXPECT_EQ(run({'0', key::enter}), kit::accepted);
  EXPECT_EQ(length, 0);
}

TEST_F(FormTest, ToggleSwitchesWithSpaceLeftRightAndStoresItsValues) {
  std::int16_t op = 5;  // any non-zero value shows the first label
  kit::Form* f = kit::fm_create(0, 0, 3, 20, 22, kit::Border::single);
  kit::FieldDef d;
  d.prompt = "Op ";
  d.toggle = &op;
  d.toggle_labels[0] = "AND";
  d.toggle_labels[1] = "OR";
  kit::fm_field_add(f, d);
  struct Case {
    std::initializer_list<int> keys;
    int stored;
  };
  const Case cases[] = {{{key::enter}, 1},
                        {{key::space, key::enter}, 0},
                        {{key::left, key::enter}, 1},
                        {{key::right, key::right, key::right, key::enter}, 0},
                        {{'x', key::enter}, 0}};
  for (const Case& c : cases) {
    term.feed(c.keys);
    EXPECT_EQ(kit::fm_run(f), kit::accepted);
    EXPECT_EQ(op, c.stored);
  }
  kit::fm_up(f);
  EXPECT_EQ(text_plane(1, 1, 1, 7), " Op OR ");
}

TEST_F(FormTest, HooksRunWhenTheCursorEntersAndLeavesFields) {
  std::vector<std::string> log;
  auto hook = [&](std::string what) {
    return [&log, what](kit::Form* f) {
      log.push_back(what + (kit::fm_status(f) == kit::escaped ? "!" : ""));
      return 1;
    };
  };
  kit::fld_hooks(len_field, hook("enter0"), hook("leave0"));
  kit::fld_hooks(name_field, hook("enter2"), hook("leave2"));
  EXPECT_EQ(run({key::tab, key::tab, key::tab, key::shift_tab, key::up, key::enter}),
            kit::accepted);
  EXPECT_EQ(log, (std::vector<std::string>{"enter0", "leave0", "enter2", "leave2", "enter0",
                                           "leave0", "enter2", "leave2"}));
  log.clear();
  EXPECT_EQ(run({key::up, key::esc}), kit::escaped);
  EXPECT_EQ(log, (std::vector<std::string>{"enter0", "leave0", "enter2", "leave2!"}));
}

TEST_F(FormTest, OnLeaveResultZeroKeepsTheCursorInTheField) {
  int refusals = 1;
  kit::fld_hooks(len_field, nullptr, [&](kit::Form*) { return refusals-- > 0 ? 0 : 1; });
  std::vector<int> at;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object*) {
    at.push_back(kit::fm_current(form));
    return 0;
  });
  EXPECT_EQ(run({key::down, key::f5, key::down, key::f5, key::esc}), kit::escaped);
  EXPECT_EQ(at, (std::vector<int>{0, 1}));
}

TEST_F(FormTest, ValidateStoresTheValidFieldsAndReportsAnInvalidOne) {
  // A hook stores the form while it runs, as a field left in the middle would.
  int result = -1;
  kit::fld_hooks(fill_field, nullptr, [&](kit::Form* f) {
    result = kit::fm_validate(f);
    return 1;
  });
  EXPECT_EQ(run({'3', '3', key::down, key::space, key::down, key::esc}), kit::escaped);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(length, 33);
  EXPECT_EQ(fill, 1);  // stored by the hook, so Esc leaves it

  kit::fld_range(len_field, 50, 60);  // 33 is no longer allowed
  kit::fm_load(form);                 // edit copies: 33, Yes, "ab"
  length = 55;
  name = "other";
  EXPECT_EQ(kit::fm_validate(form), 0);
  EXPECT_EQ(length, 55);  // the invalid field is not stored
  EXPECT_EQ(name, "ab");  // the valid ones are
}

TEST_F(FormTest, BoundKeyGetsTheFormAndAcceptedActsAsEnter) {
  kit::Object* seen = nullptr;
  kit::key_bind(kit::KeyTable::forms, key::f10, [&](kit::Object* f) {
    seen = f;
    return kit::accepted;
  });
  EXPECT_EQ(run({'7', key::f10}), kit::accepted);
  EXPECT_EQ(seen, form);
  EXPECT_EQ(length, 7);
}

TEST_F(FormTest, DescriptionOnMessageLineAndHelpKeywords) {
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, std::string>> asked;
  kit::kit_help_hook([&](const std::string& item, const std::string& general) {
    asked.emplace_back(item, general);
  });
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object*) {
    rows.push_back(kit::screen_row_text(23).substr(0, 16));
    return 0;
  });
  EXPECT_EQ(run({key::f5, key::f1, key::down, key::f5, key::down, key::f5, key::f1, key::esc}),
            kit::escaped);
  EXPECT_EQ(rows, (std::vector<std::string>{"How long        ", "Pad short lines ",
                                            "                "}));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"*LEN", "*DATA HELP"}));
  EXPECT_EQ(asked[1], (std::pair<std::string, std::string>{"", "*DATA HELP"}));
  EXPECT_EQ(kit::screen_row_text(23), std::string(80, ' '));  // the line went with the form
}

TEST_F(FormTest, MovedFormDrawsOneRowLower) {
  kit::fm_move(form, 6, 10);
  kit::fm_up(form);
  EXPECT_EQ(text_plane(7, 12, 1, 9), "Length: 8");
  EXPECT_EQ(text_plane(6, 12, 1, 9), "─────────");
}

// Screen cells: Length's prompt (6, 12), input (6, 20); Fill's prompt (7, 12),
// toggle (7, 18); Name's input on the row below its prompt, (9, 12); the
// fixed text (11, 12).
TEST_F(FormTest, AClickMovesToItsFieldAndSwitchesTheCurrentToggle) {
  std::vector<int> fields;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object* f) {
    fields.push_back(kit::fm_current(static_cast<kit::Form*>(f)));
    return 0;
  });
  term.click(7, 13);  // Fill's prompt
  term.feed(key::f5);
  term.click(7, 19);  // the toggle, now current: No -> Yes
  term.click(9, 14);  // Name's input
  term.feed(key::f5);
  term.click(11, 13);  // fixed text: nothing
  term.click(20, 70);  // outside: nothing
  term.feed(key::f5);
  EXPECT_EQ(run({key::enter}), kit::accepted);
  EXPECT_EQ(fields, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(fill, 1);
}

TEST_F(FormTest, AClickDoesNotLeaveAnInvalidField) {
  const int tones = term.tones();
  std::vector<int> fields;
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object* f) {
    fields.push_back(kit::fm_current(static_cast<kit::Form*>(f)));
    return 0;
  });
  term.feed({'9', '9'});  // 99 > 80
  term.click(9, 14);
  term.feed(key::f5);
  EXPECT_EQ(run({key::esc}), kit::escaped);
  EXPECT_EQ(fields, std::vector<int>{0});
  EXPECT_EQ(term.tones() - tones, 1);
}

// A pick field filled from a choice list.
class PickTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    rows = kit::mf_create(10, 20);
    for (const char* r : {"*CHOICE", "None", "Page number", "File name", "Date"})
      kit::mf_rowins(rows, -1, r);
    list = kit::cl_create(rows, "*CHOICE", 10, 40, 6, 16, kit::Border::single, 22, 9);
    form = kit::fm_create(2, 2, 4, 30, 22, kit::Border::single);
    kit::FieldDef d;
    d.prompt = "Header:";
    d.input_below = true;
    d.picture = std::string(12, 'X');
    d.text = &label;
    kit::fm_choices(kit::fm_field_add(form, d), list);
  }
  // The kit frees the list and the form; the rows are the test's own.
  void TearDown() override {
    KitTest::TearDown();
    kit::mf_free(rows);
  }
  kit::MemFile* rows = nullptr;
  kit::ChoiceList* list = nullptr;
  kit::Form* form = nullptr;
  std::string label = "None";
};

TEST_F(PickTest, SpaceOpensTheListAndEnterPutsTheRowIntoTheField) {
  std::string open_list, field_after;
  kit::key_bind(kit::KeyTable::lists, key::f5, [&](kit::Object*) {
    open_list = text_plane(11, 41, 4, 14);
    return 1;
  });
  kit::key_bind(kit::KeyTable::forms, key::f5, [&](kit::Object*) {
    field_after = text_plane(4, 4, 1, 12);
    return 0;
  });
  term.feed({key::space, key::down, key::down, key::f5, key::enter, key::f5, key::enter});
  EXPECT_EQ(kit::fm_run(form), kit::accepted);
  EXPECT_EQ(open_list, lines({"None          ", "Page number   ", "File name     ",
                              "Date          "}));
  EXPECT_EQ(field_after, "File name   ");
  EXPECT_EQ(label, "File name");
  EXPECT_EQ(kit::cl_current(list), 2);
  EXPECT_EQ(text_plane(11, 41, 1, 4), "    ");  // the list went down again
}

TEST_F(PickTest, AClickOnTheFieldOpensTheListAndADoubleClickPicksARow) {
  term.click(4, 5);           // the field's input
  term.double_click(14, 45);  // "Date" in the list
  term.feed(key::enter);
  EXPECT_EQ(kit::fm_run(form), kit::accepted);
  EXPECT_EQ(label, "Date");
}

TEST_F(PickTest, EscInTheListLeavesFieldAndRowAsTheyWere) {
  kit::cl_set_current(list, 0);
  term.feed({key::f4, key::end, key::esc, key::enter});
  EXPECT_EQ(kit::fm_run(form), kit::accepted);
  EXPECT_EQ(label, "None");
  EXPECT_EQ(kit::cl_current(list), 0);
}

TEST_F(PickTest, LeftRightStepThroughTheRowsAndTypingIsRefused) {
  kit::cl_set_current(list, 0);
  const int tones = term.tones();
  term.feed({key::right, key::right, key::right, key::right, key::left, 'x', key::enter});
  EXPECT_EQ(kit::fm_run(form), kit::accepted);
  EXPECT_EQ(label, "File name");  // stops at the last row, then one back
  EXPECT_EQ(term.tones() - tones, 1);
}

}  // namespace
