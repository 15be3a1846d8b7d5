// mfw_browse: scrolling through a window's memory file.
#include <algorithm>

#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/mouse.h"
#include "kit/window_impl.h"

namespace kit {
namespace {

int longest_row(const MemFile* mf) {
  int longest = 0;
  for (int r = 0; r < mf_rows(mf); ++r)
    longest = std::max(longest, text_cell_count(mf_rowget(mf, r)));
  return longest;
}

// The origin a movement key asks for; false for a key that is no movement.
bool moved(const Window* w, int key, int& top, int& left) {
  // At least 1, so PgUp and PgDn still move in a window with no inner rows.
  const int view_rows = std::max(1, w->inner_rows());
  // 30 rows in a window of 10 give 20. Text shorter than the window gives 0, which keeps the
  // clamp's upper bound from falling below its lower one.
  const int last_top = std::max(0, mf_rows(w->mfile) - view_rows);
  const int last_left = std::max(0, longest_row(w->mfile) - w->inner_cols());
  switch (key) {
    case key::up: top -= 1; break;
    case key::down: top += 1; break;
    case key::pgup: top -= view_rows; break;
    case key::pgdn: top += view_rows; break;
    case key::home: top = 0, left = 0; break;
    case key::end: top = last_top, left = 0; break;
    case key::left: left -= 1; break;
    case key::right: left += 1; break;
    default: return false;
  }
  // The steps above may overshoot; Up at row 0 gives -1 and comes back to 0. The result is true
  // even then, so callers compare the origin themselves.
  top = std::clamp(top, 0, last_top);
  left = std::clamp(left, 0, last_left);
  return true;
}

// The wheel over the window scrolls it as that many Up or Down keys would.
void wheel(Window* w, const MouseEvent& e) {
  const int dir = detail::wheel_direction(e);
  if (!dir || !w->mfile || !win_covers(w, e.row, e.col)) return;
  int top = w->org_row, left = w->org_col;
  for (int i = 0; i < wheel_lines; ++i) moved(w, dir < 0 ? key::up : key::down, top, left);
  if (top != w->org_row || left != w->org_col) win_origin(w, top, left);
}

}  // namespace

// Returns the key that ended browsing, not a bound routine's result. Only the plain Esc path takes
// the window down here.
int mfw_browse(Window* w) {
  if (!w) return key::esc;
  win_up(w);
  for (;;) {
    MouseEvent event;
    const int key = input_get(event);
    if (key == key::mouse) {
      wheel(w, event);
      continue;
    }
    // Bound keys come first, so a binding can replace Esc, F10 or a movement key.
    if (const auto result = run_bound(KeyTable::browse, key, w)) {
      if (*result == accepted || *result == escaped) return key;
      continue;
    }
    if (key == key::esc) {
      win_dn(w);
      return key;
    }
    if (key == key::f10) return key;
    int top = w->org_row, left = w->org_col;
    if (w->mfile && moved(w, key, top, left) && (top != w->org_row || left != w->org_col))
      win_origin(w, top, left);
  }
}

}  // namespace kit
