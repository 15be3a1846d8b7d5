#pragma once
#include "platform/mouse_event.h"

// The mouse in the kit's loops. The terminal hands over presses and wheel
// turns in screen cells (0..24, 0..79); each running object takes those
// that fall on it and does what the matching keys do:
// - menus: a click on an item chooses it (a bar title opens its pull-down);
//   a click outside an open pull-down closes it, one on another bar title
//   opens that one instead;
// - choice lists: a click makes the row current, a double click acts as
//   Enter; a list with a mark column (cl_mark_column) takes a click on that
//   column, or a right click on a row, as Ins on the row; the wheel scrolls;
// - forms: a click on a field (prompt or input) moves there; a click on the
//   current toggle switches it, on the current pick field opens its list;
// - browse windows, the help window and views that scroll: the wheel
//   scrolls, wheel_lines rows a notch.
// key_get passes over mouse events, so a loop that knows no mouse never
// sees one and the keys work exactly as without a mouse.
namespace kit {

struct Window;
using platform::MouseEvent;

constexpr int wheel_lines = 3;

// Waits like key_get (screen flushed first, hook run) for a key or a mouse
// event: the key, or key::mouse with the event in `event`.
int input_get(MouseEvent& event);
// key_get for a view that scrolls with Up and Down: a notch of the wheel
// comes as wheel_lines Up or Down keys; clicks are passed over.
int key_get_scrolling();

// Screen cell (row, col) in the window's text area: true, with the text-area
// row and column, when it lies inside.
bool win_hit(const Window* w, int row, int col, int& area_row, int& area_col);
// True when the window, border included, covers the screen cell.
bool win_covers(const Window* w, int row, int col);

namespace detail {
// What a press is to the object (and its part: a row, an item) it falls on.
// A double click counts only where its first press went; elsewhere its second
// press is a stray and does nothing, since the first may have opened or
// closed what now lies under the pointer (a click that opens a list must not
// choose a row of it). A single or second press is remembered as the last.
enum class Press { single, second, stray };
Press press_kind(const MouseEvent& event, const void* object, int part);
// -1 when the wheel turned up, 1 down, 0 for a button.
int wheel_direction(const MouseEvent& event);
}  // namespace detail

}  // namespace kit
