#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kit/menu.h"

// The inside of a menu, shared by drawing (menu.cpp) and the key loop (menu_run.cpp).
namespace kit {

struct MenuItem {
  int row = 0, col = 0;
  std::string label, description;
  Menu* pulldown = nullptr;
  std::function<int()> action;
  int attr = -1, highlight = -1;  // -1: the menu's
  int quick_pos = -1, quick_attr = -1;
  std::string help;
  bool available = true, checked = false;
};

namespace detail {

struct Decoration {
  enum Kind { box, line, label } kind = label;
  int row = 0, col = 0, rows = 0, cols = 0;
  Border border = Border::single;
  int attr = 0;
  std::string text;
};

struct MenuBody : Menu {
  unsigned kind = mn_bar;
  Window* win = nullptr;
  Border border = Border::none;
  int attr = 0, highlight = 9, inactive = 31;
  std::vector<std::unique_ptr<MenuItem>> items;
  std::vector<Decoration> decorations;
  Window* msgline = nullptr;
  int msg_attr = 0;
  int current = -1;
  ~MenuBody() override {
    win_free(msgline);
    win_free(win);
  }
};

inline MenuBody* body(Menu* m) { return static_cast<MenuBody*>(m); }
inline const MenuBody* body(const Menu* m) { return static_cast<const MenuBody*>(m); }

void draw_menu(MenuBody* m);
// Writes the current item's description on the message line (blank when none).
void show_description(MenuBody* m, Window* line, int attr);
// True for a menu of its own whose items all stand on one row (Left/Right
// move instead of Up/Down); a pull-down is always a column.
bool horizontal(const MenuBody* m);
bool choosable(const MenuItem* it);

}  // namespace detail
}  // namespace kit
