// The print-setup form: page layout numbers, the page-header and port pick
// fields with their lists, the Yes/No switches, and the hooks that ask for
// the header and footer texts.
#include <cstdint>
#include <string>

#include "config/config_keys.h"
#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/form.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "texts/messages.h"
#include "ui/global_actions.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace settings {
namespace {

using texts::Group;
using texts::msg;

constexpr int form_attr = 22, shadow_attr = 23, highlight_attr = 9;
constexpr int message_row = 23, message_attr = 9;

enum class Kind { number, pick, toggle };

// One field of the form at (row, 1); a pick field's input stands on the
// row below its prompt when `below` is set.
struct PrintRow {
  int row;
  Kind kind;
  int prompt, description;  // field-prompt and description groups
  std::int16_t Settings::*number;  // number or toggle (1 = Yes)
  Bounds Settings::*bounds;
  std::string Settings::*text;     // pick field: the row's label
  int width;
  bool below;
};

using S = Settings;
const PrintRow print_rows[] = {
    {0, Kind::number, 18, 52, &S::linesperpage, &S::linesperpage_bounds, nullptr, 3, false},
    {1, Kind::number, 19, 53, &S::topbottommargin, &S::topbottommargin_bounds, nullptr, 3, false},
    {2, Kind::number, 20, 54, &S::spacebetweenlines, &S::spacebetweenlines_bounds, nullptr, 3, false},
    {3, Kind::number, 21, 55, &S::leftmargin, &S::leftmargin_bounds, nullptr, 3, false},
    {4, Kind::number, 14, 56, &S::rightmargin, &S::rightmargin_bounds, nullptr, 3, false},
    {5, Kind::pick, 22, 57, nullptr, nullptr, &S::header_choice_text,
     static_cast<int>(header_choice_text_max), true},
    {7, Kind::toggle, 23, 58, &S::pagefooter, nullptr, nullptr, 0, false},
    {8, Kind::toggle, 25, 59, &S::linenumbers, nullptr, nullptr, 0, false},
    {9, Kind::toggle, 26, 60, &S::stopeachpage, nullptr, nullptr, 0, false},
    {10, Kind::toggle, 27, 61, &S::formatprint, nullptr, nullptr, 0, false},
    {11, Kind::pick, 30, 62, nullptr, nullptr, &S::printer_device,
     static_cast<int>(printer_device_max), false},
};
// Field numbers (the order of print_rows) of the fields with hooks.
constexpr int header_field = 5, footer_field = 6, port_field = 10;

kit::FieldDef field_of(const PrintRow& r, int index) {
  Settings& s = current();
  kit::FieldDef d;
  d.row = r.row, d.col = 1;
  d.prompt = msg(Group::field_prompt, r.prompt);
  d.input_below = r.below;
  d.description = msg(Group::description, r.description);
  d.help = index == port_field ? "" : "*PRNSETUP";
  switch (r.kind) {
    case Kind::number:
      d.picture = "999";
      d.number = &(s.*r.number);
      break;
    case Kind::toggle:
      d.toggle = &(s.*r.number);  // labels Yes / No, Yes stores 1
      break;
    case Kind::pick:
      d.picture = std::string(static_cast<std::size_t>(r.width), 'X');
      d.text = &(s.*r.text);
      break;
  }
  return d;
}

// The pick lists would otherwise run the file list's Ins, +, -, *, F2, F3.
int keep_file_list_keys_off(kit::Form*) {
  ui::file_list_keys(false);
  return 1;
}

// On-leave hooks run on Esc too; then nothing is stored and nothing asked.
bool left_with_esc(kit::Form* f) { return kit::fm_status(f) == kit::escaped; }

// Leaving a pick field stores every field and takes the list's row into
// the setting. Esc stores nothing: the list goes back to the stored row,
// which edit_print_setup then reads.
void take_list_row(kit::Form* f, kit::ChoiceList* list, std::int16_t& setting) {
  if (left_with_esc(f)) {
    kit::cl_set_current(list, setting);
    return;
  }
  kit::fm_validate(f);
  kit::fm_redraw(f);
  setting = static_cast<std::int16_t>(kit::cl_current(list));
}

int leave_header(kit::Form* f) {
  Settings& s = current();
  take_list_row(f, settings_forms().header_list, s.pageheader);
  const bool asks_text = s.pageheader == 4 || s.pageheader == 5;  // the rows that print a text
  if (!left_with_esc(f) && asks_text) kit::fm_run(settings_forms().header_text);
  ui::file_list_keys(true);
  return 1;
}

int leave_port(kit::Form* f) {
  take_list_row(f, settings_forms().port_list, current().printerport);
  ui::file_list_keys(true);
  return 1;
}

int leave_footer(kit::Form* f) {
  if (left_with_esc(f)) return 1;
  kit::fm_validate(f);
  kit::fm_redraw(f);
  if (current().pagefooter == 1) kit::fm_run(settings_forms().footer_text);
  return 1;
}

// The lists open over their fields: the header list's first row on the
// header input (screen row 15, column 22), the port list's last row on the
// port input (row 20, column 45), clear of the message line on row 23.
// A list has no general topic to fall back on, so each gets its own.
kit::ChoiceList* make_list(kit::MemFile* rows, const char* section, const char* help, int row,
                           int col, int nrows, int ncols) {
  kit::ChoiceList* cl = kit::cl_create(rows, section, row, col, nrows, ncols, kit::Border::dbl,
                                       form_attr, highlight_attr);
  kit::cl_shadow(cl, shadow_attr);
  kit::cl_help(cl, help);
  return cl;
}

}  // namespace

void create_print_setup(SettingsForms& forms) {
  const ui::ScreenObjects& o = ui::objects();
  forms.header_list = make_list(o.print_choice_rows, "*CHOICE", "*PAGE HEADER", 14, 21, 8, 28);
  forms.port_list = make_list(o.port_rows, "*PORT", "*PRINTER PORT", 16, 44, 6, 6);

  kit::Form* f = kit::fm_create(8, 20, 14, 36, form_attr, kit::Border::single);
  kit::fm_shadow(f, shadow_attr);
  kit::fm_msgline(f, message_row, 0, 1, 80, message_attr);
  Settings& s = current();
  int index = 0;
  for (const PrintRow& r : print_rows) {
    kit::Field* fld = kit::fm_field_add(f, field_of(r, index++));
    if (r.bounds) kit::fld_range(fld, (s.*r.bounds).low, (s.*r.bounds).high);
  }
  kit::fm_choices(kit::fm_field(f, header_field), forms.header_list);
  kit::fm_choices(kit::fm_field(f, port_field), forms.port_list);
  kit::fld_hooks(kit::fm_field(f, header_field), keep_file_list_keys_off, leave_header);
  kit::fld_hooks(kit::fm_field(f, footer_field), nullptr, leave_footer);
  kit::fld_hooks(kit::fm_field(f, port_field), keep_file_list_keys_off, leave_port);
  forms.print_setup = f;
}

int edit_print_setup() {
  Settings& s = current();
  SettingsForms& forms = settings_forms();
  ui::show_status(ui::status_forms);
  kit::cl_set_current(forms.header_list, s.pageheader);
  kit::cl_set_current(forms.port_list, s.printerport);
  kit::fm_run(forms.print_setup);
  ui::show_status(ui::status_menus);
  s.pageheader = static_cast<std::int16_t>(kit::cl_current(forms.header_list));
  s.header_choice_text = kit::cl_get(forms.header_list).substr(0, header_choice_text_max);
  return 0;
}

}  // namespace settings
