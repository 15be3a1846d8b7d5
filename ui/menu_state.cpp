/*
 * Keeps the one set of menu pointers that menus() shares, and switches item availability and check
 * marks through it. The pointers start null, and the two setters do nothing until theirs is
 * filled.
 */
#include "ui/menu_state.h"

#include "kit/menu.h"

namespace ui {
namespace {

Menus g_menus;

}  // namespace

Menus& menus() { return g_menus; }

void set_selection_items_available(bool available) {
  if (!g_menus.bar) return;
  kit::mi_avail(kit::mn_item(g_menus.selection, 1), available);
  kit::mi_avail(kit::mn_item(g_menus.bar, 2), available);
}

void redraw_selection_menus() {
  kit::mn_redraw(g_menus.bar);
  kit::mn_redraw(g_menus.selection);
}

void set_output_mark(int scrfilprt) {
  if (!g_menus.output) return;
  // Destinations count from 1, items from 0: 2 checks item 1 and clears the others.
  for (int i = 0; i < 3; ++i) kit::mi_check(kit::mn_item(g_menus.output, i), scrfilprt == i + 1);
}

void redraw_output_menu() { kit::mn_redraw(g_menus.output); }

}  // namespace ui
