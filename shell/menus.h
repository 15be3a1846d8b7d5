#pragma once
#include <cstdint>
#include <string>

namespace kit {
struct Menu;
}

// The menu bar, its four pull-downs and the two small pop-up menus.
namespace shell {

void build_menus();
void attach_help_keywords();  // only when the help file exists
void bind_global_keys();      // Alt-X, Alt-Z, Shift-F1 in every key table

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

// The two-choice box of the yes/no settings.
struct TwoChoiceBox {
  int (*action)(int chosen_item) = nullptr;  // stores the choice; returns -2
  int row = 0;
  int second_letter = 0;
  std::string first_label, second_label;  // up to 3 characters each
  std::string help_keyword;
  std::int16_t* start_item = nullptr;
  int first_description = 0, second_description = 0;
};
void two_choice_box(const TwoChoiceBox& box);
// Sets *strip_mode to 0, 1 or 2 when an item is chosen; Esc leaves it.
int strip_mode_box(int* strip_mode);

}  // namespace shell
