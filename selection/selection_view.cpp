// The action of the "*VIEW SELECTION" item: the names a run would process.
#include <new>

#include "kit/memfile.h"
#include "kit/window.h"
#include "selection/selection.h"
#include "ui/screen_objects.h"
#include "ui/selected_files.h"
#include "ui/status.h"

namespace selection {

int view_selection() {
  kit::Window* w = ui::objects().selection_window;
  kit::MemFile* sel = ui::objects().selected_files;
  ui::show_status(ui::status_close);
  try {
    ui::rebuild_selection();
  } catch (const std::bad_alloc&) {
    // The names that fit are shown; the list is made afresh for a run.
    ui::show_error(ui::error_out_of_memory);
    ui::show_status(ui::status_close);
  }
  // 19 names are visible; the bar comes with the 21st and stays for the run.
  if (ui::selected_count() > 20) kit::win_sbars(w, true, false, true);
  kit::win_mfile(w, sel);
  kit::win_mark_cut(w, true);
  kit::mf_rowdel(sel, 0);  // the window shows only the names
  kit::win_refresh(w, 0, 0, -1, -1);
  kit::mfw_browse(w);
  // The browse loop hides the window only on Esc; after F10 it would stay
  // on the menu screen with nothing to take it away.
  if (kit::win_shown(w)) kit::win_dn(w);
  ui::show_status(ui::status_menus);
  return 0;
}

}  // namespace selection
