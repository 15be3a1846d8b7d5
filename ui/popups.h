#pragma once
#include <cstdint>
#include <string>

// The two small pop-up menus the settings and the runs ask with.
namespace ui {

// The two-choice box of the yes/no settings.
struct TwoChoiceBox {
  int (*action)(int chosen_item) = nullptr;  // stores the choice; returns -2
  int row = 0;
  int first_letter = 0, second_letter = 0;
  std::string first_label, second_label;  // up to 4 characters each
  std::string help_keyword;
  std::int16_t* start_item = nullptr;
  int first_description = 0, second_description = 0;
};
void two_choice_box(const TwoChoiceBox& box);
// Sets *strip_mode to 0, 1 or 2 when an item is chosen; Esc leaves it.
int strip_mode_box(int* strip_mode);

}  // namespace ui
