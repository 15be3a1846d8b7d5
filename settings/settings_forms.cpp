// The single-value forms of the settings and output pull-downs, made once
// at start-up from one table.
#include "settings/settings_forms.h"

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/form.h"
#include "texts/messages.h"

namespace settings {
namespace {

using texts::Group;
using texts::msg;

constexpr int form_attr = 22, shadow_attr = 23;
constexpr int message_row = 23, message_attr = 9;

// One form with its one field at row 0, column 1. The field edits a text
// (picture of `length` times `picture`), a number (range: the record's bound
// pair) or the create-directory answer.
struct FormRow {
  kit::Form* SettingsForms::*slot;
  int row, col, rows, cols;
  int prompt;       // field-prompt group
  const char* help;
  int description;  // description group: what the item that opens the form says; -1 none
  std::string Settings::*text;
  int length;
  char picture;
  std::int16_t Settings::*number;
  Bounds Settings::*bounds;
};

using S = Settings;
using F = SettingsForms;
const FormRow form_rows[] = {
    {&F::wild_character, 4, 45, 3, 22, 2, "*WILDCHAR2", 8, &S::wild_character, 1, 'X', nullptr, nullptr},
    {&F::tab_width, 5, 45, 3, 24, 4, "*TABWIDTH2", 9, nullptr, 3, '9', &S::tab_width, &S::tab_width_bounds},
    {&F::extension, 6, 45, 3, 24, 3, "*EXTENSION2", 12, &S::extention, 3, 'X', nullptr, nullptr},
    {&F::directory, 7, 6, 3, 55, 5, "*DIRECTORY2", 13, &S::directory, 44, 'X', nullptr, nullptr},
    {&F::line_length, 11, 45, 3, 24, 6, "*LINELENGTH2", 24, nullptr, 3, '9', &S::linelength,
     &S::linelength_bounds},
    {&F::output_file, 4, 6, 3, 55, 1, "*OUTFILE", 15, &S::output_file, 40, 'X', nullptr, nullptr},
    // Asked for the output directory and for the report file's directory
    // alike: no item's description fits both, and the question says it all.
    {&F::create_dir, 13, 15, 3, 48, 13, "*CREATE", -1, nullptr, 0, 0, nullptr, nullptr},
    {&F::header_text, 16, 34, 3, 43, 28, "*HEADER", 57, &S::header_text, 30, 'Z', nullptr, nullptr},
    {&F::footer_text, 17, 34, 3, 43, 29, "*FOOTER", 58, &S::footer_text, 30, 'Z', nullptr, nullptr},
};

kit::Form* make_form(const FormRow& r) {
  Settings& s = current();
  kit::Form* f = kit::fm_create(r.row, r.col, r.rows, r.cols, form_attr, kit::Border::single);
  kit::fm_shadow(f, shadow_attr);
  kit::fm_msgline(f, message_row, 0, 1, 80, message_attr);

  kit::FieldDef d;
  d.row = 0, d.col = 1;
  d.prompt = msg(Group::field_prompt, r.prompt);
  d.help = r.help;
  if (r.description >= 0) d.description = msg(Group::description, r.description);
  if (r.text) {
    d.picture = std::string(static_cast<std::size_t>(r.length), r.picture);
    d.text = &(s.*r.text);
  } else if (r.number) {
    d.picture = std::string(static_cast<std::size_t>(r.length), r.picture);
    d.number = &(s.*r.number);
  } else {
    d.toggle = &create_dir_answer;  // labels Yes / No, Yes stores 1
  }
  kit::Field* fld = kit::fm_field_add(f, d);
  if (r.bounds) kit::fld_range(fld, (s.*r.bounds).low, (s.*r.bounds).high);
  return f;
}

}  // namespace

SettingsForms& settings_forms() {
  static SettingsForms forms;
  return forms;
}

void create_settings_forms() {
  SettingsForms& forms = settings_forms();
  forms = SettingsForms{};
  for (const FormRow& r : form_rows) forms.*r.slot = make_form(r);
  create_print_setup(forms);
}

void set_header_list_row(int row) { kit::cl_set_current(settings_forms().header_list, row); }
void set_port_list_row(int row) { kit::cl_set_current(settings_forms().port_list, row); }

}  // namespace settings
