/*
 * Keeps the list of live widgets, passes help requests to an installed hook, and draws text, fills
 * and boxes into windows. Constructor and destructor keep the registry in step with the widgets
 * alive; free_widgets deletes those that are left, with a flag raised that win_free reads. The
 * drawing calls end in put_cell, which drops cells outside the text area, so callers may pass
 * positions that lie partly outside. Colour-table entries are resolved as the cells are built, so
 * a later change of the table does not reach cells already drawn.
 */
#include "kit/widget.h"

#include <algorithm>
#include <vector>

#include "kit/kit_state.h"
#include "kit/screen.h"
#include "kit/shortage.h"
#include "kit/widget_draw.h"
#include "kit/window.h"
#include "platform/char_width.h"

namespace kit {
namespace {

HelpHook& help_hook() {
  static HelpHook hook;
  return hook;
}

void reset_widgets() { help_hook() = nullptr; }

std::vector<Widget*>& widget_registry() {
  static std::vector<Widget*> widgets;
  return widgets;
}

bool g_freeing = false;

}  // namespace

void obj_opt(Object* obj, unsigned options, bool on) {
  // The cast gives null for a null object as well as for one that is not a widget, so both are
  // left alone.
  auto* w = dynamic_cast<Widget*>(obj);
  if (!w) return;
  if (on)
    w->options |= options;
  else
    w->options &= ~options;
}

Widget::Widget() { widget_registry().push_back(this); }

Widget::~Widget() {
  auto& all = widget_registry();
  // A widget deleted by its owner must leave the list, or free_widgets would delete it a second
  // time.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void kit_help_hook(HelpHook hook) {
  // The reset clears the hook at kit_init, so it has to be installed again after each one.
  kit_on_init(reset_widgets);
  help_hook() = std::move(hook);
}

void kit_help_request(const std::string& item_keyword, const std::string& general_keyword) {
  // The help window is an action of its own: a shortage in it ends it alone.
  if (help_hook()) run_guarded([&] {
      help_hook()(item_keyword, general_keyword);
      return 0;
    }, 0);
}

namespace detail {

void free_widgets() {
  g_freeing = true;
  // Works on a copy, because each delete erases the widget from the registry and would upset a
  // loop over it.
  const std::vector<Widget*> old = widget_registry();
  for (Widget* w : old) delete w;
  g_freeing = false;
}

bool freeing_widgets() { return g_freeing; }

namespace {

void put_cell(Window* w, int row, int col, const Cell& cell) {
  if (row < 0 || col < 0 || row >= win_rows(w) || col >= win_cols(w)) return;
  win_put_cell(w, row, col, cell);
}

}  // namespace

void put_char(Window* w, int row, int col, char32_t ch, int attr) {
  put_cell(w, row, col, Cell{ch, pal_get(attr)});
}

int put_text(Window* w, int row, int col, std::string_view text, int attr, int max_cells,
             bool mark_cut) {
  std::vector<Cell> cells = text_cells(text, pal_get(attr));
  // The window's right edge limits the room even when max_cells is larger: at column 70 of 78, a
  // max_cells of 20 leaves 8.
  const int room = std::min(max_cells < 0 ? win_cols(w) - col : max_cells, win_cols(w) - col);
  if (room <= 0) return 0;
  const bool cut = static_cast<int>(cells.size()) > room;
  if (cut) {
    cells.resize(static_cast<std::size_t>(room));
    // The half of a wide character that lost its other half is a blank.
    if (cells.back().ch != platform::wide_tail && platform::char_width(cells.back().ch) == 2)
      cells.back() = Cell{U' ', cells.back().attr};
    // The mark takes the last cell. If that is the tail of a wide character, its first half
    // becomes a blank too: with room 4, the cells a, b, wide, tail, x end as a, b, blank, mark.
    if (mark_cut) {
      if (room >= 2 && cells[room - 1].ch == platform::wide_tail)
        cells[room - 2] = Cell{U' ', cells[room - 2].attr};
      cells.back() = Cell{cp437(cut_mark), cells.back().attr};
    }
  }
  for (std::size_t i = 0; i < cells.size(); ++i)
    put_cell(w, row, col + static_cast<int>(i), cells[i]);
  return static_cast<int>(cells.size());
}

void put_field_text(Window* w, int row, int col, std::string_view text, int cells, int attr) {
  // The blanks go first, so a shorter text leaves nothing of the old field contents behind it.
  fill(w, row, col, cells, U' ', attr);
  put_text(w, row, col, text, attr, cells);
}

void fill(Window* w, int row, int col, int count, char32_t ch, int attr) {
  for (int i = 0; i < count; ++i) put_char(w, row, col + i, ch, attr);
}

int text_width(std::string_view text) { return text_cell_count(text); }

int border_width(Border b) { return b == Border::none ? 0 : 1; }

const std::uint8_t* border_chars(Border b) {
  return b == Border::dbl ? double_border : single_border;
}

void draw_box(Window* w, int row, int col, int nrows, int ncols, Border b, int attr) {
  if (b == Border::none || nrows < 2 || ncols < 2) return;
  const std::uint8_t* k = border_chars(b);
  const int bottom = row + nrows - 1, right = col + ncols - 1;
  // The edges run between the corners only, so a 2 x 2 box consists of its four corners.
  for (int c = col + 1; c < right; ++c) {
    put_char(w, row, c, cp437(k[0]), attr);
    put_char(w, bottom, c, cp437(k[1]), attr);
  }
  for (int r = row + 1; r < bottom; ++r) {
    put_char(w, r, col, cp437(k[2]), attr);
    put_char(w, r, right, cp437(k[3]), attr);
  }
  put_char(w, row, col, cp437(k[4]), attr);
  put_char(w, row, right, cp437(k[5]), attr);
  put_char(w, bottom, right, cp437(k[6]), attr);
  put_char(w, bottom, col, cp437(k[7]), attr);
}

CursorKeeper::CursorKeeper() : visible(cur_visible()), row(cur_row()), col(cur_col()) {}

CursorKeeper::~CursorKeeper() {
  // Only a visible cursor gets its position back, since cur_set would also show a hidden one.
  if (visible)
    cur_set(row, col);
  else
    cur_hide();
}

}  // namespace detail
}  // namespace kit
