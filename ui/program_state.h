#pragma once
#include <string>

// What every screen may read of the program as a whole.
namespace ui {

inline int starting_up = 0;   // 1 until the configuration load at start-up ends
// Help contexts: which page of keys Shift-F1 shows for the current screen.
enum HelpContext : int {
  help_none = 0,
  help_menus = 1,     // texmill.mnu
  help_forms = 2,     // texmill.frm
  help_lists = 3,     // texmill.chl: the file list and the choice lists
  help_screens = 4,   // texmill.viw: selection view, about and settings screens
  help_viewer = 5,    // texmill.fvw: the file viewer
  help_results = 6,   // texmill.rvw: the result screen
  help_help = 7,      // texmill.hl!: the keys of the help window itself
};
inline int help_context = help_none;  // a HelpContext

// Host paths of the resources; resource_dir ends in "/".
struct ResourcePaths {
  std::string resource_dir, config_path, help_path, message_path, splash_path;
};
ResourcePaths& resources();

}  // namespace ui
