#pragma once
// The menu bar and its four pull-downs: built once at start-up (their
// handles and item switches are in ui/menu_state.h).
namespace shell {

void build_menus();
void attach_help_keywords();  // only when the help file exists
void bind_global_keys();      // Alt-X, Alt-Z, Shift-F1 in every key table

}  // namespace shell
