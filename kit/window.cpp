// Windows: creation, geometry, borders, titles, shadows, show and hide.
#include <algorithm>

#include "kit/kit_state.h"
#include "kit/window_impl.h"

namespace kit {

const std::uint8_t single_border[8] = {0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0};
const std::uint8_t double_border[8] = {0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8};

namespace {

std::vector<Window*>& registry() {
  static std::vector<Window*> windows;
  return windows;
}

// Also stands in the registry like other windows; the destructor clears this pointer so that
// full_screen does not return a freed window.
Window* the_full_screen = nullptr;

bool on_screen(int row, int col) { return row >= 0 && row < rows && col >= 0 && col < cols; }

// Every screen cell the window covers, its shadow included, always in the
// same order, so win_up's copy of the cells beneath lines up with win_dn's.
// Only these cells are saved: the two corners the shadow leaves free are not
// the window's, and writes there while it is shown must survive win_dn.
template <typename F>
void for_covered(const Window& w, F f) {
  // The shadow is shifted one row down and two columns right. A 3 x 20 window at row 5, column 10
  // covers rows 5-7, columns 10-29; its shadow takes rows 6-8 of columns 30-31, then row 8 of
  // columns 12-29. No cell comes up twice.
  for (int r = w.top; r < w.top + w.height; ++r)
    for (int c = w.left; c < w.left + w.width; ++c)
      if (on_screen(r, c)) f(r, c, false);
  if (!w.has_shadow) return;
  for (int r = w.top + 1; r <= w.top + w.height; ++r)
    for (int c = w.left + w.width; c < w.left + w.width + 2; ++c)
      if (on_screen(r, c)) f(r, c, true);
  for (int c = w.left + 2; c < w.left + w.width; ++c)
    if (on_screen(w.top + w.height, c)) f(w.top + w.height, c, true);
}

int centred(int requested, int size, int screen) {
  // Half the spare room, rounded down: a height of 10 on 25 rows starts at row 7. Other values
  // pass unchanged, so a window may lie partly off the screen; for_covered skips those cells.
  return requested == -1 ? std::max(0, (screen - size) / 2) : requested;
}

void blank_area(Window* w) {
  w->area.assign(static_cast<std::size_t>(std::max(0, w->inner_rows() * w->inner_cols())),
                 Cell{U' ', detail::resolve(w->attr)});
}

void paint_shadow(Window* w) {
  const std::uint8_t attr = detail::resolve(w->shadow_attr);
  // Starts from the cell now on the screen, so without a shadow character the text beneath stays
  // readable and only its colour changes.
  for_covered(*w, [&](int r, int c, bool shadow) {
    if (!shadow) return;
    Cell cell = screen_cell(r, c);
    cell.attr = attr;
    if (w->shadow_ch) cell = Cell{w->shadow_ch, attr};
    screen_put(r, c, cell);
  });
}

void place(Window* w, int row, int col, int height, int width) {
  w->height = height;
  w->width = width;
  w->top = centred(row, height, rows);
  w->left = centred(col, width, cols);
}

}  // namespace

Window::~Window() {
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (the_full_screen == this) the_full_screen = nullptr;
}

namespace detail {

std::vector<Window*> shown_windows() {
  std::vector<Window*> shown;
  for (Window* w : registry())
    if (w->shown) shown.push_back(w);
  return shown;
}

void hide_windows_except(const std::vector<Window*>& keep) {
  // Only the flag changes: the cells beneath are not written back, so the caller has to restore
  // the screen itself, as run_guarded does from its mark.
  for (Window* w : registry())
    if (w->shown && std::find(keep.begin(), keep.end(), w) == keep.end()) w->shown = false;
}

void reset_windows() {
  // A copy, because each delete takes the window out of the registry.
  const std::vector<Window*> old = registry();
  for (Window* w : old) delete w;
  the_full_screen = new Window;
  registry().push_back(the_full_screen);
  the_full_screen->height = rows;
  the_full_screen->width = cols;
  // A direct window has no drawing of its own: win_up only saves the screen for it and returns,
  // and win_shadow and win_place leave it alone.
  the_full_screen->direct = true;
  the_full_screen->pristine = false;
}

}  // namespace detail

Window* win_create(int row, int col, int height, int width, int attr, Border border) {
  const int min_size = border == Border::none ? 1 : 2;
  if (height < min_size || width < min_size || height > rows || width > cols) return nullptr;
  auto* w = new Window;
  registry().push_back(w);
  place(w, row, col, height, width);
  w->attr = attr;
  w->border = border;
  blank_area(w);
  return w;
}

Window* win_of(Object* running) { return dynamic_cast<Window*>(running); }

void win_free(Window* w) {
  // A widget freed by kit_init leaves its windows to reset_windows, which
  // follows at once: nothing is taken off a screen that is being replaced.
  if (!w || w == the_full_screen || detail::freeing_widgets()) return;
  // Must come before the delete, since the cells to put back are held in the window.
  win_dn(w);
  delete w;
}

Window* full_screen() {
  if (!the_full_screen) detail::reset_windows();
  return the_full_screen;
}

void win_title(Window* w, std::string_view title, int attr, int pos) {
  if (!w || pos < 1 || pos > 6) return;
  // A position holds one title: a new one replaces the old, and an empty one removes it.
  if (title.empty())
    w->titles.erase(pos);
  else
    w->titles[pos] = Window::Title{std::string(title), attr};
  detail::paint_frame(w);
}

void win_shadow(Window* w, int attr, char32_t ch) {
  if (!w || w->direct) return;
  if (w->shown) {  // the shadow's cells must be in the save-under copy
    win_dn(w);
    // The shadow fields change only while the window is down, because win_dn has to walk the same
    // cells that the last win_up saved.
    w->has_shadow = true, w->shadow_attr = attr, w->shadow_ch = ch;
    win_up(w);
    return;
  }
  w->has_shadow = true, w->shadow_attr = attr, w->shadow_ch = ch;
}

void win_up(Window* w) {
  if (!w) return;
  // A window already up is only repainted. Saving again would copy the window's own cells into
  // under, and win_dn would then leave it standing on the screen.
  if (!w->shown) {
    w->under.clear();
    for_covered(*w, [&](int r, int c, bool) { w->under.push_back(screen_cell(r, c)); });
    w->shown = true;
  }
  if (w->direct) return;  // its contents are the screen already
  // Blanking again resolves the window's attribute anew, so a colour table changed since
  // win_create takes effect.
  if (w->pristine) blank_area(w);
  detail::paint_frame(w);
  detail::paint_area(w, 0, 0, w->inner_rows(), w->inner_cols());
  if (w->has_shadow) paint_shadow(w);
}

void win_dn(Window* w) {
  if (!w || !w->shown) return;
  std::size_t i = 0;
  // Cells come back in the order win_up saved them. Overlapping windows should therefore go down
  // in the reverse order they went up; otherwise the older copy is written over the window still
  // showing.
  for_covered(*w, [&](int r, int c, bool) {
    if (i < w->under.size()) screen_put(r, c, w->under[i++]);
  });
  w->shown = false;
}

bool win_shown(const Window* w) { return w && w->shown; }

void win_place(Window* w, int row, int col, int height, int width) {
  if (!w || w->direct) return;
  const int min_size = w->border == Border::none ? 1 : 2;
  if (height < min_size || width < min_size || height > rows || width > cols) return;
  const bool was_shown = w->shown;
  // Has to run before place, because the cells to restore are found from the old position and
  // size.
  win_dn(w);
  const std::vector<Cell> old = w->area;
  const int old_rows = w->inner_rows(), old_cols = w->inner_cols();
  place(w, row, col, height, width);
  blank_area(w);
  // The contents keep their row and column, though the row length differs: going from 10 to 8
  // inner columns, row 2, column 4 moves from index 24 to 20. What no longer fits is lost, and new
  // room stays blank.
  for (int r = 0; r < std::min(old_rows, w->inner_rows()); ++r)
    for (int c = 0; c < std::min(old_cols, w->inner_cols()); ++c)
      w->area[r * w->inner_cols() + c] = old[r * old_cols + c];
  // The inner max keeps the upper bound at 0 or more, as std::clamp needs when the text area has
  // no rows.
  w->cur_row = std::clamp(w->cur_row, 0, std::max(0, w->inner_rows() - 1));
  w->cur_col = std::clamp(w->cur_col, 0, std::max(0, w->inner_cols() - 1));
  if (was_shown) win_up(w);
}

int win_rows(const Window* w) { return w ? w->inner_rows() : 0; }
int win_cols(const Window* w) { return w ? w->inner_cols() : 0; }
int win_row(const Window* w) { return w ? w->top : 0; }
int win_col(const Window* w) { return w ? w->left : 0; }
int win_attr(const Window* w) { return w ? w->attr : 0; }

void win_save(Window* w) {
  if (!w) return;
  // This copy is separate from under and leaves out the shadow; a second save replaces the first.
  w->saved.clear();
  for (int r = w->top; r < w->top + w->height; ++r)
    for (int c = w->left; c < w->left + w->width; ++c)
      if (on_screen(r, c)) w->saved.push_back(screen_cell(r, c));
  w->has_saved = true;
}

void win_unsave(Window* w) {
  // The copy is kept, so it can be written back more than once. Cells are matched by order alone,
  // so the window must have the same place and size as at win_save.
  if (!w || !w->has_saved) return;
  std::size_t i = 0;
  for (int r = w->top; r < w->top + w->height; ++r)
    for (int c = w->left; c < w->left + w->width; ++c)
      if (on_screen(r, c) && i < w->saved.size()) screen_put(r, c, w->saved[i++]);
}

}  // namespace kit
