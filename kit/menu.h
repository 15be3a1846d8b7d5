#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "kit/widget.h"
#include "kit/window.h"

// Menus: a menu bar with pull-downs, and small pop-up menus.
//
// Keys while a menu runs (mn_run):
// - items on one row (a bar, a side-by-side box): Left/Right move, wrapping;
//   Down or Enter on an item with a pull-down opens it; Enter on any other
//   item runs its action.
// - items one below the other (a pull-down, a column box): Up/Down move,
//   wrapping. In a pull-down opened from a bar, Left/Right close it and open
//   the neighbouring one (an item without a pull-down is then only
//   highlighted on the bar; Enter runs it).
// - Movement skips unavailable items; rows without items (separators,
//   decorations) are never current.
// - Enter or the quick-select letter (either case) chooses the current
//   item; unavailable items cannot be chosen (the kit beeps).
// - Esc in an open pull-down closes it (back to the bar); Esc in the menu
//   that mn_run was called on ends mn_run with `escaped` (32002).
// - An action result end_menu (-2) ends mn_run, which returns it (the pull-down is
//   taken down first); any other result keeps the menu running: the menu
//   and its open pull-down are redrawn, since the action may have drawn over
//   them.
// - Keys bound in KeyTable::menus run with the innermost running menu as
//   the running object; end_menu, accepted and escaped end mn_run with that value.
// - F1 asks for help (kit_help_request) with the current item's keyword and
//   the current menu's general keyword.
// - The current item's description stands on the menu's message line; the
//   line is blank while no item is current.
namespace kit {

// Options of mn_create.
constexpr unsigned mn_bar = 0;       // a menu of its own (the bar, a pop-up box)
constexpr unsigned mn_pulldown = 1;  // shown only while its bar item is open

struct MenuItem;

struct Menu : Widget {
  void take_down() override;
};

// A hidden menu; position and size count the border; -1 centres.
Menu* mn_create(unsigned options, int row, int col, int rows, int cols, int attr, Border border);

// An item at (row, col) inside the menu's text area. pulldown: the menu that
// Enter/Down opens (bar items); action: run when the item is chosen (may be
// empty). Items are numbered from 0 in the order they are added.
MenuItem* mn_item_add(Menu* m, int row, int col, std::string label, std::string description,
                      Menu* pulldown, std::function<int()> action);
MenuItem* mn_item(Menu* m, int index);  // nullptr outside 0..count-1
int mn_item_count(const Menu* m);
// The current item (what an action reads to know which item ran it); -1 none.
int mn_current(const Menu* m);

// Item settings.
void mi_attr(MenuItem* it, int attr);          // label attribute (default: the menu's)
void mi_highlight(MenuItem* it, int attr);     // attribute while current (default: the menu's)
// Quick-select letter: its position in the label and the attribute it is
// drawn in (on the current item too; an unavailable item shows none).
void mi_quick(MenuItem* it, int pos, int attr);
int mi_quick_pos(const MenuItem* it);  // -1: none
const std::string& mi_label(const MenuItem* it);
void mi_help(MenuItem* it, std::string keyword);
// An unavailable item is drawn in the menu's inactive attribute, is skipped
// by movement and cannot be chosen.
void mi_avail(MenuItem* it, bool available);
bool mi_available(const MenuItem* it);
// Check mark: character 251 in the column before the label.
void mi_check(MenuItem* it, bool on);
bool mi_checked(const MenuItem* it);

// Menu settings.
void mn_inactive_attr(Menu* m, int attr);   // unavailable items (default entry 31)
void mn_help(Menu* m, std::string general_keyword);  // default "*MENU HELP"
void mn_shadow(Menu* m, int attr);          // drop shadow in attr, characters kept
// The message-line window where the current item's description is written;
// shown while the menu runs. Without one, descriptions are not shown.
void mn_msgline(Menu* m, int row, int col, int rows, int cols, int attr);

// Decorations drawn under the items, inside the menu's text area.
// A box (border characters in attr).
void bg_box(Menu* m, int row, int col, int rows, int cols, Border border, int attr);
// A separator over the full menu width; its ends are tees (C3 / B4 for
// single, CC / B9 for double) that join a box drawn over the whole menu.
void bg_line(Menu* m, int row, int attr, Border border = Border::single);
// Fixed text; col -1 centres it in the menu's width.
void mn_text(Menu* m, int row, int col, std::string_view text, int attr);

// Shows the menu (saving what is beneath) / takes it down.
void mn_up(Menu* m);
void mn_dn(Menu* m);
// Redraws a shown menu (items, availability, check marks); a hidden one is
// drawn when it is next shown.
void mn_redraw(Menu* m);
// Runs the menu from start_item (or the first available item after it),
// showing it first if it is hidden; it stays up. Returns -2 (an action or a
// key ended it), accepted or escaped.
int mn_run(Menu* m, int start_item);
// mn_up + mn_run + mn_dn (pop-up boxes).
int mn_show_run(Menu* m, int start_item);

}  // namespace kit
