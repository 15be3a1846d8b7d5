// The two small pop-up menus other screens use.
#include "kit/menu.h"
#include "texts/messages.h"
#include "ui/popups.h"

namespace ui {
namespace {

constexpr int box_attr = 22;
constexpr int box_highlight = 9;
constexpr int quick_attr = 24;

void style_item(kit::MenuItem* it, int letter) {
  kit::mi_attr(it, box_attr);
  kit::mi_highlight(it, box_highlight);
  kit::mi_quick(it, letter, quick_attr);
}

}  // namespace

// Builds the menu anew for each call, runs it and frees it. The choice reaches the caller only
// through box.action, which gets the item number, 0 or 1.
void two_choice_box(const TwoChoiceBox& box) {
  kit::Menu* m = kit::mn_create(kit::mn_bar, box.row, 58, 3, 14, box_attr, kit::Border::single);
  int (*action)(int) = box.action;
  kit::Menu* self = m;
  // The action's result goes back to the kit as the menu's own, so it must be a value the kit
  // expects there; without an action a choice just ends the menu.
  auto choose = [action, self] { return action ? action(kit::mn_current(self)) : kit::end_menu; };
  kit::MenuItem* first = kit::mn_item_add(m, 0, 2, box.first_label,
                                          texts::msg(texts::Group::description, box.first_description), nullptr, choose);
  kit::MenuItem* second = kit::mn_item_add(m, 0, 7, box.second_label,
                                           texts::msg(texts::Group::description, box.second_description), nullptr, choose);
  style_item(first, box.first_letter);
  style_item(second, box.second_letter);
  kit::mn_help(m, box.help_keyword);
  kit::mn_msgline(m, 23, 0, 1, 80, 9);
  kit::mn_shadow(m, 23);
  // Anything but 1, or no pointer at all, starts on the first item.
  int start = box.start_item && *box.start_item == 1 ? 1 : 0;
  kit::mn_show_run(m, start);
  kit::obj_free(m);
}

// Stores the chosen row in *strip_mode and returns the status of the menu run, not the mode.
int strip_mode_box(int* strip_mode) {
  kit::Menu* m = kit::mn_create(kit::mn_bar, 7, 35, 7, 19, box_attr, kit::Border::none);
  // The menu itself has no border; the frame is drawn as background over its full 7 rows and 19
  // columns.
  kit::bg_box(m, 0, 0, 7, 19, kit::Border::single, box_attr);
  kit::bg_line(m, 2, box_attr);
  kit::mn_text(m, 1, -1, texts::msg(texts::Group::label, 34), box_attr);
  kit::Menu* self = m;
  auto choose = [self, strip_mode] {
    int item = kit::mn_current(self);
    if (strip_mode && item >= 0) *strip_mode = item;  // rows 3, 4, 5 are modes 0, 1, 2
    return kit::end_menu;
  };
  // Item i takes label 35 + i and description 47 + i, so row 5 shows label 37 with description 49.
  for (int i = 0; i < 3; ++i) {
    kit::MenuItem* it = kit::mn_item_add(m, 3 + i, 2, texts::msg(texts::Group::label, 35 + i),
                                         texts::msg(texts::Group::description, 47 + i), nullptr, choose);
    // A label without a mark uses its first letter, position 0.
    style_item(it, texts::quick_letter_or(texts::Group::label, 35 + i, 0));
  }
  kit::mn_help(m, "*LEFTRGHT");
  kit::mn_msgline(m, 23, 0, 1, 80, 9);
  kit::mn_shadow(m, 23);
  int status = kit::mn_show_run(m, 0);
  kit::obj_free(m);
  return status;
}

}  // namespace ui
