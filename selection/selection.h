#pragma once
#include <string>

#include "ui/selected_files.h"

namespace kit {
struct Object;
struct ChoiceList;
struct Form;
}  // namespace kit

// The directory browser, the selected-file list, the selection view and
// the drive change.
namespace selection {

inline int rebuild_pending = 1;  // the next select_files rebuilds the list
inline int restart_list = 0;     // a handler changed many rows: start at the first row

using ui::mark_char;

// Start-up: the file list's choice list, the file-pattern form and
// the drive list's choice list (after ui::create_screen_objects).
void create_selection_objects();
void bind_file_list_keys(bool on);

struct SelectionObjects {
  kit::ChoiceList* file_choice = nullptr;
  kit::Form* file_spec_form = nullptr;
  kit::ChoiceList* drive_choice = nullptr;
};
SelectionObjects& selection_objects();

int select_files();  // menu action, returns 0
// False when memory ran out: the rows made until then stay (the ways up
// first), and the user has been told.
bool rebuild_file_list(const std::string& pattern);
// " C:\dir" of the current drive and directory, as the path window shows it.
std::string path_text();

// Bound in the choice-list key table; they act on the file list's own list
// only (in any other list they let it go on untouched).
int toggle_mark(kit::Object* list);
int mark_all(kit::Object* list);
int unmark_all(kit::Object* list);
int invert_marks(kit::Object* list);
int edit_file_spec(kit::Object* list);
int view_current_file(kit::Object* list);

int view_selection();  // menu action, returns 0
int change_drive();    // menu action, returns 0

}  // namespace selection
