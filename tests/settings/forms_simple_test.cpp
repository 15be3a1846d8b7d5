// The single-value forms: where they stand, what they show, the ranges of
// the number fields, the status line and the upper-cased extension.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "forms_fixture.h"
#include "kit/form.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "shell/app.h"
#include "ui/program_state.h"
#include "ui/status.h"

namespace settings_test {
namespace {

using settings::current;
using settings::Settings;
using settings::SettingsForms;

// One row of the form table: where a form's frame stands, and the text expected on its input row
// and on the message line.
struct Geometry {
  const char* name;
  // A pointer to member, so the table can be built before the forms exist; the test looks the form
  // up in settings_forms() when it runs.
  kit::Form* SettingsForms::*form;
  // Zero-based place of the top-left corner, then the size with the border counted in.
  int row, col, rows, cols;
  int prompt, description;  // -1: the message line stays blank
  const char* shown;  // the input's text with the default settings
};

// Trailing blanks in the last column are compared as well: "4  " checks three cells, so leftover
// characters after the value would fail.
const Geometry geometries[] = {
    {"wild_character", &SettingsForms::wild_character, 4, 45, 3, 22, 2, 8, "."},
    {"tab_width", &SettingsForms::tab_width, 5, 45, 3, 24, 4, 9, "4  "},
    {"extension", &SettingsForms::extension, 6, 45, 3, 24, 3, 12, "TMP"},
    {"directory", &SettingsForms::directory, 7, 6, 3, 55, 5, 13, "C:\\ "},
    {"line_length", &SettingsForms::line_length, 11, 45, 3, 24, 6, 24, "255"},
    {"output_file", &SettingsForms::output_file, 4, 6, 3, 55, 1, 15, "C:\\TEXMILL.PRT "},
    {"create_dir", &SettingsForms::create_dir, 13, 15, 3, 48, 13, -1, "No "},
    {"header_text", &SettingsForms::header_text, 16, 34, 3, 43, 28, 57, "   "},
    {"footer_text", &SettingsForms::footer_text, 17, 34, 3, 43, 29, 58, "   "},
};

// Found by GoogleTest through argument-dependent lookup; it prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const Geometry& g, std::ostream* os) { *os << g.name; }

class FormGeometry : public FormsTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(FormGeometry, SingleBorderEntry22ShadowPromptInputAndDescription) {
  const Geometry& g = GetParam();
  // Queued before the form runs, because fm_run takes its keys from the terminal. Esc as the only
  // key means exactly one wait, whose picture is the freshly drawn form.
  term.feed(key::esc);
  kit::fm_run(settings::settings_forms().*g.form);
  ASSERT_EQ(waits.size(), 1u);
  const Wait& w = waits[0];
  // Both are inclusive: tab_width at row 5, column 45, with 3 rows and 24 columns, has its last
  // corner at row 7, column 68.
  const int bottom = g.row + g.rows - 1, right = g.col + g.cols - 1;
  EXPECT_EQ(at(w, g.row, g.col, 1), "┌");
  EXPECT_EQ(at(w, g.row, right, 1), "┐");
  EXPECT_EQ(at(w, bottom, g.col, 1), "└");
  EXPECT_EQ(at(w, bottom, right, 1), "┘");
  const std::string p = prompt(g.prompt);
  // The text starts one row and two columns in from the corner: past the border and one more
  // column. The input follows the prompt with no gap.
  EXPECT_EQ(at(w, g.row + 1, g.col + 2, static_cast<int>(p.size())), p);
  const std::string shown = g.shown;
  EXPECT_EQ(at(w, g.row + 1, g.col + 2 + static_cast<int>(p.size()), static_cast<int>(shown.size())), shown);
  // A form without a description must leave the whole 80-column row blank, not show the text of an
  // earlier form.
  const std::string d = g.description < 0 ? std::string(80, ' ') : description(g.description);
  EXPECT_EQ(at(w, 23, 0, static_cast<int>(d.size())), d);
  // Off the screen again.
  EXPECT_NE(now(g.row + 1, g.col + 2, static_cast<int>(p.size())), p);
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, and each must be
// unique, which limits the names in the table.
INSTANTIATE_TEST_SUITE_P(Forms, FormGeometry, ::testing::ValuesIn(geometries),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FormsTest, AFormIsDrawnInEntry22WithItsShadowInEntry23) {
  // fm_up draws the form without waiting for keys, so the cells can be read directly. The form
  // covers rows 5 to 7 and columns 45 to 68; row 8 and column 69 are the first cells outside it.
  kit::fm_up(settings::settings_forms().tab_width);
  EXPECT_EQ(kit::screen_cell(5, 45).attr, kit::pal_get(22));  // border
  EXPECT_EQ(kit::screen_cell(6, 46).attr, kit::pal_get(22));  // prompt
  EXPECT_EQ(kit::screen_cell(8, 48).attr, kit::pal_get(23));  // shadow below
  EXPECT_EQ(kit::screen_cell(6, 69).attr, kit::pal_get(23));  // shadow to the right
  kit::fm_dn(settings::settings_forms().tab_width);
}

// A typed number outside the record's bound pair is refused (beep, the form
// stays); Esc then leaves the old value.
struct Refusal {
  const char* name;
  int (*action)();
  std::int16_t Settings::*setting;
  int prompt;
  // Padded to three characters so that it replaces the whole input: "0  " over "255" leaves no old
  // digit behind.
  const char* typed;
};

// The numbers lie just outside the accepted ranges, 1 to 80 and 1 to 512; an all-blank field is
// refused too.
const Refusal refusals[] = {
    {"tab_width_0", settings::edit_tab_width, &Settings::tab_width, 4, "0  "},
    {"tab_width_81", settings::edit_tab_width, &Settings::tab_width, 4, "81 "},
    {"tab_width_blank", settings::edit_tab_width, &Settings::tab_width, 4, "   "},
    {"line_length_0", settings::edit_line_length, &Settings::linelength, 6, "0  "},
    {"line_length_513", settings::edit_line_length, &Settings::linelength, 6, "513"},
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class NumberRange : public FormsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NumberRange, AValueOutsideTheBoundsIsRefused) {
  const Refusal& r = GetParam();
  const std::int16_t before = current().*r.setting;
  term.feed_text(r.typed);
  term.feed({key::enter, key::esc});
  // The count is cumulative, so only the difference matters: one tone for the refused Enter and
  // none for Esc.
  const int tones = term.tones();
  r.action();
  EXPECT_EQ(current().*r.setting, before);
  EXPECT_EQ(term.tones() - tones, 1);
  EXPECT_EQ(term.last_tone_hz(), 1000);        // the kit's invalid-key beep
  // Before Esc the form still showed the refused value.
  EXPECT_NE(last_wait().screen.find(prompt(r.prompt) + r.typed), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Forms, NumberRange, ::testing::ValuesIn(refusals),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FormsTest, TheBoundsThemselvesAreAccepted) {
  struct Case {
    int (*action)();
    std::int16_t Settings::*setting;
    const char* typed;
    int expected;
  };
  const Case cases[] = {
      {settings::edit_tab_width, &Settings::tab_width, "1  ", 1},
      {settings::edit_tab_width, &Settings::tab_width, "80 ", 80},
      {settings::edit_line_length, &Settings::linelength, "1  ", 1},
      {settings::edit_line_length, &Settings::linelength, "512", 512},
  };
  // Settings carry over between cases, yet each expected value differs from the one before (tab
  // width 4, 1, 80; line length 255, 1, 512), so a refused entry cannot pass unnoticed.
  for (const Case& c : cases) {
    term.feed_text(c.typed);
    term.feed(key::enter);
    c.action();
    EXPECT_EQ(current().*c.setting, c.expected) << c.typed;
  }
}

TEST_F(FormsTest, TheWildCharacterIsOneCharacter) {
  term.feed_text("?");
  term.feed(key::enter);
  settings::edit_wild_character();
  EXPECT_EQ(current().wild_character, "?");
}

TEST_F(FormsTest, TheExtensionIsUpperCasedAfterEnterAndAfterEsc) {
  term.feed_text("doc");
  term.feed(key::enter);
  settings::edit_extension();
  EXPECT_EQ(current().extention, "DOC");

  // Stored in lower case on purpose: a result of "BAK" shows both that "xyz" was dropped and that
  // the old value was still converted.
  current().extention = "bak";
  term.feed_text("xyz");
  term.feed(key::esc);
  settings::edit_extension();
  EXPECT_EQ(current().extention, "BAK");  // Esc stored nothing but the case changed
}

// The forms show status-line mode 3 while they run and put mode 1 back;
// the line-length form leaves the status line alone.
TEST_F(FormsTest, StatusLineWhileAFormRunsAndAfterIt) {
  struct Case {
    const char* name;
    int (*action)();
    bool sets_status;
  };
  const Case cases[] = {
      {"wild character", settings::edit_wild_character, true},
      {"tab width", settings::edit_tab_width, true},
      {"extension", settings::edit_extension, true},
      {"line length", settings::edit_line_length, false},
  };
  for (const Case& c : cases) {
    // Starts from a mode that no form sets, so a form that leaves the line alone can be told from
    // one that changes it and puts it back.
    ui::show_status(4);
    waits.clear();
    term.feed(key::esc);
    c.action();
    ASSERT_EQ(waits.size(), 1u) << c.name;
    const std::string during = at(waits[0], 24, 0, static_cast<int>(status_text(3).size()));
    const std::string after = now(24, 0, static_cast<int>(status_text(0).size()));
    if (c.sets_status) {
      // Text numbers and help contexts differ: text 3 goes with context 2 during the form, text 0
      // with context 1 after it. Mode 4 uses 4 for both.
      EXPECT_EQ(during, status_text(3)) << c.name;
      EXPECT_EQ(waits[0].help_context, 2) << c.name;
      EXPECT_EQ(after, status_text(0)) << c.name;
      EXPECT_EQ(ui::help_context, 1) << c.name;
    } else {
      EXPECT_EQ(at(waits[0], 24, 0, static_cast<int>(status_text(4).size())), status_text(4)) << c.name;
      EXPECT_EQ(ui::help_context, 4) << c.name;
    }
  }
}

TEST_F(FormsTest, FieldsCarryTheirHelpKeywords) {
  struct Case {
    kit::Form* SettingsForms::*form;
    const char* help;
  };
  const Case cases[] = {
      {&SettingsForms::wild_character, "*WILDCHAR2"}, {&SettingsForms::tab_width, "*TABWIDTH2"},
      {&SettingsForms::extension, "*EXTENSION2"},     {&SettingsForms::directory, "*DIRECTORY2"},
      {&SettingsForms::line_length, "*LINELENGTH2"},  {&SettingsForms::output_file, "*OUTFILE"},
      {&SettingsForms::create_dir, "*CREATE"},        {&SettingsForms::header_text, "*HEADER"},
      {&SettingsForms::footer_text, "*FOOTER"},
  };
  std::vector<std::string> asked;
  // The hook records the keyword of each F1 press. It holds a reference to the local vector, so it
  // must be removed before the test returns.
  kit::kit_help_hook([&](const std::string& item, const std::string&) { asked.push_back(item); });
  for (const Case& c : cases) {
    // F1 triggers the hook while the form's field is current; Esc then ends the form so that the
    // next one can run.
    term.feed({key::f1, key::esc});
    kit::fm_run(settings::settings_forms().*c.form);
  }
  kit::kit_help_hook(nullptr);
  // Stops here on a missing or extra request, since the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(asked.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(asked[i], cases[i].help);
}

}  // namespace
}  // namespace settings_test
