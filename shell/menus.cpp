/*
 * Builds the menu bar and its pull-downs from constant tables and later ties help topics to their
 * items. The pull-downs are created first because the bar's items need their handles; separate
 * passes then add quick letters, colours, decoration and shadows. Those passes find an item by its
 * index, so an item's place in its table must equal the order in which it was added. The handles
 * are kept in ui::menus(), where the help pass finds them again, so build_menus has to run before
 * attach_help_keywords. Labels are fetched while building, which requires the messages to be
 * loaded already.
 */
#include "shell/info_screens.h"
#include "shell/menus.h"

#include <functional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/settings.h"
#include "engines/subprograms.h"
#include "kit/menu.h"
#include "runs/run.h"
#include "selection/selection.h"
#include "settings/settings_items.h"
#include "shell/app.h"
#include "shell/help_setup.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/status.h"

namespace shell {
namespace {

constexpr int menu_attr = 33;
constexpr int quick_attr = 24;
constexpr int inactive_attr = 31;
constexpr int shadow_attr = 23;

// label and description are message numbers, each in its own group, not text. An empty action is
// used for bar items that open a pull-down instead.
struct ItemRow {
  int row, col;
  int label, description;
  std::function<int()> action;
  const char* help;  // nullptr: the menu's general topic
  int letter;  // quick-select position where the label marks none
};

struct MenuShape {
  int row, col, rows, cols;
  kit::Border border;
  int separator_row;  // -1: none; with a separator the menu has a box decoration
};

// An item's action takes no arguments, so this wrapper supplies the true that restore_defaults is
// given.
int defaults_item() { return settings::restore_defaults(true); }
int load_item() { return settings::load_config(); }
int save_item() { return settings::save_config(); }

// Row 4 is left free for the separator named in pulldown_tables. The gap affects screen rows only;
// item indexes still run from 0 to 4.
const ItemRow selection_items[] = {
    {1, 2, 0, 0, selection::select_files, "*SELECT FILES", 0},
    {2, 2, 1, 1, selection::view_selection, "*VIEW SELECTION", 0},
    {3, 2, 2, 2, selection::change_drive, "*CHANGE DRIVE", 0},
    {5, 2, 51, 66, dos_shell, "*DOS SHELL", 0},
    {6, 2, 3, 3, exit_item, "*EXIT TEXMILL", 0},
};

// One item per row of the subprogram table; the item's row is its code.
std::vector<ItemRow> subprogram_rows() {
  std::vector<ItemRow> items;
  for (const textproc::Subprogram& sp : textproc::subprograms()) {
    // The action captures this copy by value, so each item keeps its own code after the loop has
    // moved on.
    const int code = sp.code;
    items.push_back(ItemRow{code, 1, sp.label, sp.description,
                            [code] { return textproc::run_batch(code); }, sp.help, sp.quick});
  }
  return items;
}
// Must stay above pulldown_tables, which takes this vector's data pointer and size during
// initialization. Being const, it never reallocates, so that pointer stays valid.
const std::vector<ItemRow> subprogram_items = subprogram_rows();

// Row 14 is the separator, so the item on row 15 has index 13. The last number is used only when
// the label carries no mark of its own.
const ItemRow settings_items[] = {
    {1, 2, 8, 7, settings::choose_case, "*CASE", 0},
    {2, 2, 9, 8, settings::edit_wild_character, "*WILDCHAR", 0},
    {3, 2, 10, 9, settings::edit_tab_width, "*TABWIDTH", 0},
    {4, 2, 11, 12, settings::edit_extension, "*EXTENSION", 0},
    {5, 2, 12, 13, settings::edit_directory, "*DIRECTORY", 0},
    {6, 2, 13, 31, settings::choose_use_extension, "*USE EXTENSION", 5},
    {7, 2, 14, 32, settings::choose_use_directory, "*USE DIRECTORY", 0},
    {8, 2, 29, 37, settings::edit_print_setup, "*PRNSETUP", 0},
    {9, 2, 15, 24, settings::edit_line_length, "*LINELENGTH", 0},
    {10, 2, 16, 33, settings::choose_immediate, "*IMMEDIATE", 0},
    {11, 2, 30, 38, settings::choose_embedded_spaces, "*EMB_SPC", 2},
    {12, 2, 50, 63, settings::choose_keep_time, "*TIME_SET", 2},
    {13, 2, 52, 67, settings::choose_sound, "*SOUND", 3},
    {15, 2, 17, 10, settings_screen, "*VIEW", 0},
    {16, 2, 18, 25, defaults_item, "*DEFAULT", 2},
    {17, 2, 19, 26, load_item, "*LOAD", 1},
    {18, 2, 20, 11, save_item, "*SAVE", 0},
};

// Rows start at 0 here because the kit draws this menu's border: three items plus two border rows
// make the 5 rows of its shape. Menus boxed by decorate count the box as row 0 and start their
// items at 1.
const ItemRow output_items[] = {
    {0, 1, 21, 14, settings::output_to_screen, "*SCREEN", 1},
    {1, 1, 22, 15, settings::output_to_file, "*FILE", 1},
    {2, 1, 23, 16, settings::output_to_printer, "*PRINTER", 1},
};

// Only the first item has an action. The other four open pull-downs, matched by position with
// bar_pulldowns in build_menus.
const ItemRow bar_items[] = {
    {0, 0, 24, 17, about_screen, nullptr, 0},
    {0, 10, 25, 18, nullptr, nullptr, 0},
    {0, 25, 26, 19, nullptr, nullptr, 0},
    {0, 40, 27, 20, nullptr, nullptr, 0},
    {0, 55, 28, 21, nullptr, nullptr, 0},
};

// slot is a pointer to member rather than a handle, so this constant table can be set up before
// any menu exists and each pass can look up the current handle.
struct MenuTable {
  kit::Menu* ui::Menus::*slot;
  MenuShape shape;
  const ItemRow* items;
  int count;
};
// The counts 5, 17 and 3 are written by hand and must match their arrays: too large reads past the
// end, too small drops the last items. The subprogram menu sizes itself, with two extra rows for
// its border.
const MenuTable pulldown_tables[] = {
    {&ui::Menus::selection, {1, 10, 8, 18, kit::Border::none, 4}, selection_items, 5},
    {&ui::Menus::subprograms,
     {1, 25, int(subprogram_items.size()) + 2, 26, kit::Border::single, -1},
     subprogram_items.data(), int(subprogram_items.size())},
    {&ui::Menus::settings, {1, 40, 20, 25, kit::Border::none, 14}, settings_items, 17},
    {&ui::Menus::output, {1, 55, 5, 12, kit::Border::single, -1}, output_items, 3},
};

// pulldowns, when given, must hold at least count entries, one for each item in the same order;
// null means that no item opens a submenu.
void add_items(kit::Menu* m, const ItemRow* items, int count, kit::Menu* const* pulldowns) {
  for (int i = 0; i < count; ++i) {
    const ItemRow& it = items[i];
    kit::mn_item_add(m, it.row, it.col, texts::msg(texts::Group::label, it.label), texts::msg(texts::Group::description, it.description),
                     pulldowns ? pulldowns[i] : nullptr, it.action);
  }
}

void set_quick_letters(kit::Menu* m, const ItemRow* items, int count) {
  // The label's own mark, where its translator set one; else the fixed position.
  for (int i = 0; i < count; ++i)
    kit::mi_quick(kit::mn_item(m, i), texts::quick_letter_or(texts::Group::label, items[i].label, items[i].letter),
                  quick_attr);
}

// A menu without a separator already got its border from mn_create, so nothing is drawn for it
// here.
void decorate(kit::Menu* m, const MenuShape& shape) {
  if (shape.separator_row >= 0) {
    kit::bg_box(m, 0, 0, shape.rows, shape.cols, kit::Border::single, menu_attr);
    kit::bg_line(m, shape.separator_row, menu_attr);
  }
}

void attach_keywords(kit::Menu* m, const ItemRow* items, int count) {
  for (int i = 0; i < count; ++i)
    if (items[i].help) kit::mi_help(kit::mn_item(m, i), items[i].help);
}

}  // namespace


void build_menus() {
  ui::Menus& mm = ui::menus();
  // Clears the handles and any other state kept there before the new ones are stored.
  mm = ui::Menus{};
  for (const MenuTable& t : pulldown_tables) {
    kit::Menu* m = kit::mn_create(kit::mn_pulldown, t.shape.row, t.shape.col, t.shape.rows, t.shape.cols,
                                  menu_attr, t.shape.border);
    add_items(m, t.items, t.count, nullptr);
    mm.*t.slot = m;
  }
  // The bar comes after the pull-downs because their handles are copied into bar_pulldowns. The
  // leading null belongs to the about item, which runs an action.
  mm.bar = kit::mn_create(kit::mn_bar, 0, 0, 1, 80, menu_attr, kit::Border::none);
  kit::Menu* const bar_pulldowns[] = {nullptr, mm.selection, mm.subprograms, mm.settings, mm.output};
  add_items(mm.bar, bar_items, 5, bar_pulldowns);

  for (const MenuTable& t : pulldown_tables) set_quick_letters(mm.*t.slot, t.items, t.count);
  set_quick_letters(mm.bar, bar_items, 5);

  for (kit::Menu* m : {mm.bar, mm.selection, mm.subprograms, mm.settings, mm.output})
    kit::mn_inactive_attr(m, inactive_attr);
  ui::set_selection_items_available(false);

  for (const MenuTable& t : pulldown_tables) decorate(mm.*t.slot, t.shape);
  for (kit::Menu* m : {mm.bar, mm.selection, mm.subprograms, mm.settings, mm.output})
    kit::mn_msgline(m, 23, 0, 1, 80, 9);
  // Start-up calls this before load_config, so the mark shows the destination held in the settings
  // before the configuration file is read.
  ui::set_output_mark(settings::current().scrfilprt);
  for (const MenuTable& t : pulldown_tables) kit::mn_shadow(mm.*t.slot, shadow_attr);
}

// Without a help file the menus stay as built. The bar's items have no topics of their own, so the
// bar gets one for the whole menu.
void attach_help_keywords() {
  if (!start_help()) return;
  for (const MenuTable& t : pulldown_tables) attach_keywords(ui::menus().*t.slot, t.items, t.count);
  kit::mn_help(ui::menus().bar, "*MENU HELP");
  load_help();
}

}  // namespace shell
