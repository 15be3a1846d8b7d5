// Writing into a window: text, fills, raw cells, scrolling. Writes go to the
// window's surface (its text area, or the attached image in image
// coordinates) and, when the window is shown, straight to the screen.
#include <algorithm>

#include "kit/image.h"
#include "kit/kit_state.h"
#include "kit/window_impl.h"

namespace kit {
namespace {

using detail::surface_cols;
using detail::surface_rows;

bool inside(const Window* w, int r, int c) {
  return r >= 0 && c >= 0 && r < surface_rows(w) && c < surface_cols(w);
}

std::uint8_t attr_of(const Window* w, int entry) {
  return detail::resolve(entry < 0 ? w->attr : entry);
}

// Where a surface cell shows on the screen, if it does.
bool screen_pos(const Window* w, int r, int c, int& sr, int& sc) {
  if (w->direct) {
    sr = r, sc = c;
    return true;
  }
  if (!w->shown || w->mfile) return false;
  if (w->image) r -= w->org_row, c -= w->org_col;
  if (r < 0 || c < 0 || r >= w->inner_rows() || c >= w->inner_cols()) return false;
  sr = w->top + w->edge() + r, sc = w->left + w->edge() + c;
  return true;
}

Cell get(const Window* w, int r, int c) {
  if (!inside(w, r, c)) return Cell{};
  if (w->image) return ms_cell(w->image, r, c);
  if (w->direct) return screen_cell(r, c);
  return w->area[r * w->inner_cols() + c];
}

void put(Window* w, int r, int c, Cell cell) {
  if (!inside(w, r, c)) return;
  w->pristine = false;
  if (w->image)
    ms_put(w->image, r, c, cell);
  else if (!w->direct)
    w->area[r * w->inner_cols() + c] = cell;
  int sr = 0, sc = 0;
  if (screen_pos(w, r, c, sr, sc)) screen_put(sr, sc, cell);
}

void repaint(Window* w) {
  detail::paint_area(w, 0, 0, -1, -1);
  detail::paint_frame(w);
}

// Moves the surface up (n > 0) or down by n rows, blanking what comes in.
void scroll_surface(Window* w, int n) {
  w->pristine = false;
  if (w->image) {
    ms_scroll(w->image, n);
  } else if (w->direct) {
    detail::scroll_rows(detail::ks().grid, rows, cols, n, Cell{U' ', detail::resolve(w->attr)});
    detail::ks().dirty = true;
  } else {
    detail::scroll_rows(w->area, w->inner_rows(), w->inner_cols(), n,
                        Cell{U' ', detail::resolve(w->attr)});
  }
  repaint(w);
}

// The cursor may stand one past the last column (text that filled the row)
// or one row past the bottom (after "\n" on the last row). Only the next
// character wraps and scrolls, so a text that exactly fills a one-line
// window stays, and a full image keeps its last rows all written.
void settle(Window* w) {
  const int nr = surface_rows(w);
  if (w->cur_col >= surface_cols(w)) w->cur_col = 0, ++w->cur_row;
  if (w->cur_row >= nr) {
    scroll_surface(w, w->cur_row - nr + 1);
    w->cur_row = nr - 1;
  }
}

void new_line(Window* w) {
  const int nr = surface_rows(w);
  if (w->cur_row >= nr) {
    scroll_surface(w, w->cur_row - nr + 1);
    w->cur_row = nr - 1;
  }
  w->cur_col = 0;
  ++w->cur_row;
}

// A view on an image follows the cursor down, so a report being written
// stays in sight.
void follow_cursor(Window* w) {
  if (!w->image) return;
  const int view = w->inner_rows();
  const int row = std::min(w->cur_row, surface_rows(w) - 1);
  int top = w->org_row;
  if (row >= top + view) top = row - view + 1;
  if (row < top) top = row;
  if (top != w->org_row) {
    w->org_row = std::max(0, top);
    repaint(w);
  }
}

constexpr int tab_stop = 8;

bool wide_at(const std::vector<Cell>& cells, std::size_t i) {
  return i + 1 < cells.size() && cells[i + 1].ch == platform::wide_tail;
}

// Cells of a line at the cursor, wrapping as they go. A wide character is
// never split: where only one column is left, that column stays blank and
// the character goes on at the start of the next row.
void put_wrapped(Window* w, const std::vector<Cell>& cells, std::uint8_t attr) {
  const int nc = surface_cols(w);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    settle(w);
    if (!wide_at(cells, i)) {
      put(w, w->cur_row, w->cur_col++, cells[i]);
      continue;
    }
    if (w->cur_col + 1 >= nc && w->cur_col > 0) {
      put(w, w->cur_row, w->cur_col++, Cell{U' ', attr});
      settle(w);
    }
    if (nc < 2) {  // no room for it at all
      put(w, w->cur_row, w->cur_col++, Cell{U' ', attr});
    } else {
      put(w, w->cur_row, w->cur_col++, cells[i]);
      put(w, w->cur_row, w->cur_col++, cells[i + 1]);
    }
    ++i;
  }
}

// Text of one line at the cursor. A tab moves to the next multiple of eight
// columns, as on a terminal, so printed file lines keep their layout.
void put_line_text(Window* w, std::string_view line, std::uint8_t attr) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
    put_wrapped(w, text_cells(line.substr(start, end - start), attr), attr);
    if (tab == std::string_view::npos) return;
    settle(w);
    do {
      put(w, w->cur_row, w->cur_col, Cell{U' ', attr});
      ++w->cur_col;
    } while (w->cur_col % tab_stop != 0 && w->cur_col < surface_cols(w));
    start = tab + 1;
  }
}

void print(Window* w, std::string_view text, int entry) {
  if (!w || surface_rows(w) <= 0 || surface_cols(w) <= 0) return;
  const std::uint8_t attr = attr_of(w, entry);
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    put_line_text(w, text.substr(start, end - start), attr);
    if (nl == std::string_view::npos) break;
    new_line(w);
    start = nl + 1;
  }
  follow_cursor(w);
}

Cell filled(Cell cell, std::uint8_t ch, std::uint8_t attr, unsigned mode) {
  if (mode & fill_chars) cell = Cell{cp437(ch), cell.attr};
  if (mode & fill_attrs) cell.attr = attr;
  return cell;
}

}  // namespace

void win_clear(Window* w) {
  if (!w) return;
  const Cell blank{U' ', detail::resolve(w->attr)};
  const bool was_shown = w->shown;
  w->shown = false;
  for (int r = 0; r < surface_rows(w); ++r)
    for (int c = 0; c < surface_cols(w); ++c) put(w, r, c, blank);
  w->shown = was_shown;
  w->cur_row = w->cur_col = 0;
  repaint(w);
}

void win_goto(Window* w, int row, int col) {
  if (!w) return;
  w->cur_row = std::clamp(row, 0, std::max(0, surface_rows(w) - 1));
  w->cur_col = std::clamp(col, 0, std::max(0, surface_cols(w) - 1));
}

int win_cursor_row(const Window* w) { return w ? w->cur_row : 0; }
int win_cursor_col(const Window* w) { return w ? w->cur_col : 0; }

void win_puts(Window* w, int row, int col, std::string_view text, int attr) {
  if (!w) return;
  const std::vector<Cell> cells = text_cells(text, attr_of(w, attr));
  const int nc = surface_cols(w);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int c = col + static_cast<int>(i);
    // A wide character that the window's edge would cut leaves a blank.
    if (wide_at(cells, i) && c + 1 >= nc) {
      put(w, row, c, Cell{U' ', cells[i].attr});
      break;
    }
    put(w, row, c, cells[i]);
  }
}

void win_puts_centred(Window* w, int row, std::string_view text, int attr) {
  if (!w) return;
  const int len = text_cell_count(text);
  win_puts(w, row, w->org_col + std::max(0, (w->inner_cols() - len) / 2), text, attr);
}

void win_print(Window* w, std::string_view text) { print(w, text, -1); }
void win_print_attr(Window* w, std::string_view text, int attr) { print(w, text, attr); }

void win_fill(Window* w, int row, int col, int count, std::uint8_t ch, int attr, unsigned mode) {
  if (!w) return;
  const int nr = surface_rows(w), nc = surface_cols(w);
  if (!inside(w, row, col)) return;
  const int start = row * nc + col, total = nr * nc;
  const int n = count < 0 ? total - start : std::min(count, total - start);
  const std::uint8_t a = attr_of(w, attr);
  for (int i = start; i < start + n; ++i)
    put(w, i / nc, i % nc, filled(get(w, i / nc, i % nc), ch, a, mode));
}

void win_fill_col(Window* w, int row, int col, int count, std::uint8_t ch, int attr,
                  unsigned mode) {
  if (!w) return;
  const int nr = surface_rows(w), nc = surface_cols(w);
  if (!inside(w, row, col)) return;
  const int start = col * nr + row, total = nr * nc;
  const int n = count < 0 ? total - start : std::min(count, total - start);
  const std::uint8_t a = attr_of(w, attr);
  for (int i = start; i < start + n; ++i)
    put(w, i % nr, i / nr, filled(get(w, i % nr, i / nr), ch, a, mode));
}

void win_put_cell(Window* w, int row, int col, Cell cell) {
  if (w) put(w, row, col, cell);
}

Cell win_get_cell(const Window* w, int row, int col) { return w ? get(w, row, col) : Cell{}; }

void win_scroll(Window* w, int n) {
  if (!w) return;
  if (w->mfile) {  // a memory file is not changed: the view moves instead
    win_origin(w, w->org_row + n, w->org_col);
    return;
  }
  scroll_surface(w, n);
}

}  // namespace kit
