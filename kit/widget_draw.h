#pragma once
#include <cstdint>
#include <string_view>

#include "kit/window.h"

// Drawing helpers shared by menus, forms and choice lists. Everything is
// clipped to the window's text area; attributes are colour-table entries.
namespace kit::detail {

void put_char(Window* w, int row, int col, char32_t ch, int attr);
// Program text laid out by width (text_cells), at most max_cells cells (-1:
// to the window's edge); returns the cells written. A wide character that
// would be cut leaves a blank; with mark_cut, text that does not fit shows
// the cut mark in its last cell.
int put_text(Window* w, int row, int col, std::string_view text, int attr, int max_cells = -1,
             bool mark_cut = false);
// A form field's text in exactly `cells` cells, blanks after it.
void put_field_text(Window* w, int row, int col, std::string_view text, int cells, int attr);
void fill(Window* w, int row, int col, int count, char32_t ch, int attr);
int text_width(std::string_view text);
int border_width(Border b);
const std::uint8_t* border_chars(Border b);
void draw_box(Window* w, int row, int col, int rows, int cols, Border b, int attr);

// Puts the cursor back as it was (shown at its place, or hidden) when a loop ends.
struct CursorKeeper {
  CursorKeeper();
  ~CursorKeeper();
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;
  bool visible;
  int row, col;
};

}  // namespace kit::detail
