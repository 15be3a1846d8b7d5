// The directory browser: the action of the "*SELECT FILES" item.
#include <string>

#include "config/settings.h"
#include "kit/choice_list.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "selection/file_list_rows.h"
#include "selection/selection.h"
#include "ui/menu_state.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace selection {
namespace {

using detail::RowKind;

// Enter on a row: a directory row changes the directory and lists it
// afresh (a failed change lists the same one again); a file row does nothing.
// Returns the start row for the next run of the list.
int enter_row(int row_in_list) {
  const detail::RowInfo info = detail::row_info(1 + row_in_list);
  switch (info.kind) {
    case RowKind::to_root: platform::dos::change_dir("\\"); break;
    case RowKind::to_parent: platform::dos::change_dir(".."); break;
    case RowKind::directory: platform::dos::change_dir(info.name); break;
    default: return row_in_list;
  }
  rebuild_file_list(settings::current().file_spec);
  return 0;
}

bool any_marked() {
  const std::string mark(1, static_cast<char>(mark_char));
  return kit::mf_find(ui::objects().file_list, 0, mark) >= 0;
}

}  // namespace

int select_files() {
  kit::ChoiceList* cl = selection_objects().file_choice;
  kit::Window* pw = ui::objects().path_window;
  kit::win_up(pw);
  // An empty list has no marks to keep: list the directory again, so files
  // made since (in the DOS shell, by a run) appear.
  bool whole = true;
  if (rebuild_pending || kit::mf_rows(ui::objects().file_list) <= 1)
    whole = rebuild_file_list(settings::current().file_spec);
  else
    detail::show_path_text();
  rebuild_pending = 0;

  if (kit::mf_rows(ui::objects().file_list) <= 1) {
    if (whole) ui::show_error(ui::error_nothing_listed);  // else the shortage was said
    kit::win_dn(pw);
    return 0;
  }

  ui::show_status(ui::status_file_list);
  kit::cl_up(cl);
  int start = 0, result = 0;
  do {
    if (restart_list) start = 0, restart_list = 0;
    result = kit::cl_run(cl, start);
    if (result == kit::accepted) {
      kit::cl_redraw(cl);
      if (!restart_list) start = enter_row(kit::cl_current(cl));
    }
  } while (result != kit::escaped);

  ui::set_selection_items_available(any_marked());
  kit::cl_dn(cl);
  kit::win_dn(pw);
  ui::show_status(ui::status_menus);
  ui::redraw_selection_menus();
  return 0;
}

}  // namespace selection
