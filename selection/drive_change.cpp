// The action of the "*CHANGE DRIVE" item.
#include <string>

#include "kit/choice_list.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "platform/dos.h"
#include "selection/selection.h"
#include "ui/global_actions.h"
#include "ui/menu_state.h"
#include "ui/screen_objects.h"

namespace selection {
namespace {

// Every letter up to the drive limit, mapped or not: "  A:  ", "  B:  "...
void fill_drive_list() {
  kit::MemFile* dl = ui::objects().drive_list;
  kit::mf_clr(dl);
  if (!kit::mf_rowins(dl, -1, "*DRIVES")) ui::end_program();
  const int drives = platform::dos::drive_limit();
  for (int i = 1; i <= drives && i <= 26; ++i) {
    std::string row = "   :  ";
    row[2] = static_cast<char>('A' + i - 1);
    kit::mf_rowins(dl, -1, row);
  }
}

}  // namespace

int change_drive() {
  kit::ChoiceList* cl = selection_objects().drive_choice;
  fill_drive_list();
  kit::cl_up(cl);
  int result = 0;
  do result = kit::cl_run(cl, 0);
  while (result != kit::accepted && result != kit::escaped);

  if (result == kit::accepted) {
    // An unmapped letter fails like a drive that is not ready: the platform
    // raises critical error 2 and the current drive stays.
    platform::dos::select_drive(kit::cl_current(cl));
    platform::dos::find("*.*", platform::dos::ordinary);
    ui::set_selection_items_available(false);
    ui::redraw_selection_menus();
    rebuild_pending = 1;
  }
  kit::cl_dn(cl);
  return 0;
}

}  // namespace selection
