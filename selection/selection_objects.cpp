// The browser's screen objects and its keys in the choice-list key table.
#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "selection/file_list_rows.h"
#include "selection/selection.h"
#include "texts/messages.h"
#include "ui/global_actions.h"
#include "ui/screen_objects.h"

namespace selection {
namespace {

// The file list, the pattern form and the drive list share these colours, so a change here
// recolours all three.
constexpr int list_attr = 22, highlight_attr = 9, shadow_attr = 23;

// A handler gets the running list and returns what that list does next: kit::accepted ends this
// run of it, 1 lets it go on.
struct ListKey {
  int key;
  int (*handler)(kit::Object*);
};
// bind_file_list_keys walks this table both to bind and to unbind, so a key added here is also
// taken away again. The key table serves other lists too, hence each handler checks through
// as_file_choice that the file list is running.
constexpr ListKey file_list_keys[] = {
    {key::ins, toggle_mark}, {'+', mark_all},           {'-', unmark_all},
    {'*', invert_marks},     {key::f2, edit_file_spec}, {key::f3, view_current_file},
};

}  // namespace

// The pointers stay null until create_selection_objects has filled them.
SelectionObjects& selection_objects() {
  static SelectionObjects objects;
  return objects;
}

void create_selection_objects() {
  // The ui code gets the function itself, so it can switch the keys on and off without naming this
  // module.
  ui::set_file_list_keys(bind_file_list_keys);
  SelectionObjects& so = selection_objects();
  ui::ScreenObjects& o = ui::objects();

  so.file_choice = kit::cl_create(o.file_list, "*FILES", 1, 20, 17, 20, kit::Border::dbl, list_attr,
                                  highlight_attr);
  kit::cl_help(so.file_choice, "*FILE SELECTION");
  kit::cl_shadow(so.file_choice, shadow_attr);
  // The mark before each file name: a click on it marks as Ins does.
  kit::cl_mark_column(so.file_choice, true);

  so.file_spec_form = kit::fm_create(3, 20, 3, 38, list_attr, kit::Border::single);
  kit::FieldDef field;
  field.row = 0;
  field.col = 1;
  field.prompt = texts::msg(texts::Group::field_prompt, 0);
  field.picture = std::string(13, 'X');
  // The field points at the live setting: edit_file_spec checks, upper-cases and completes the
  // very string the form edits.
  field.text = &settings::current().file_spec;
  field.help = "*FILESPEC";
  kit::fm_field_add(so.file_spec_form, field);
  kit::fm_shadow(so.file_spec_form, shadow_attr);

  // change_drive refills the "*DRIVES" section before each showing; its first row is drive A, so
  // the current row serves directly as the drive number.
  so.drive_choice = kit::cl_create(o.drive_list, "*DRIVES", 5, 20, 7, 10, kit::Border::dbl,
                                   list_attr, highlight_attr);
  kit::cl_help(so.drive_choice, "*DRIVE SELECTION");
  kit::cl_shadow(so.drive_choice, shadow_attr);
}

void bind_file_list_keys(bool on) {
  for (const ListKey& k : file_list_keys) {
    if (on)
      kit::key_bind(kit::KeyTable::lists, k.key, k.handler);
    else
      kit::key_unbind(kit::KeyTable::lists, k.key);
  }
}

namespace detail {

// Returns the stored pointer after comparing addresses, so no cast from Object is needed.
kit::ChoiceList* as_file_choice(kit::Object* running) {
  kit::ChoiceList* fc = selection_objects().file_choice;
  return running && running == fc ? fc : nullptr;
}

// The choice list counts from the first row below the keyword, the memory file from its own top.
// With "*FILES" at row 0 and the third entry current (2), the result is 0 + 1 + 2 = 3, the index
// row_info expects.
int current_file_row(kit::Object* running) {
  kit::ChoiceList* cl = as_file_choice(running);
  if (!cl || kit::cl_rows(cl) <= 0) return -1;
  const int keyword_row = kit::mf_section_start(ui::objects().file_list, "*FILES");
  return keyword_row < 0 ? -1 : keyword_row + 1 + kit::cl_current(cl);
}

}  // namespace detail
}  // namespace selection
