#pragma once

namespace kit {
struct Menu;
}

// The menu bar and its four pull-downs as the screens below the spine see
// them: the spine builds them; the browser, the drive change and the output
// choice switch items on and off and move the check mark.
namespace ui {

struct Menus {
  kit::Menu* bar = nullptr;
  kit::Menu* selection = nullptr;
  kit::Menu* subprograms = nullptr;
  kit::Menu* settings = nullptr;
  kit::Menu* output = nullptr;
};
Menus& menus();

// The "*VIEW SELECTION" item and the subprogram bar item.
void set_selection_items_available(bool available);
// Redraws the menu bar and the selection pull-down when they are shown.
void redraw_selection_menus();
// Check mark of the output pull-down on the item of destination 1, 2 or 3.
void set_output_mark(int scrfilprt);
void redraw_output_menu();

}  // namespace ui
