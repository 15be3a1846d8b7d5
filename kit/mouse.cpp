// Where a mouse event falls: windows' text areas and whole windows.
#include "kit/mouse.h"

#include "kit/window_impl.h"

namespace kit {

bool win_hit(const Window* w, int row, int col, int& area_row, int& area_col) {
  if (!w || !w->shown) return false;
  const int r = row - w->top - w->edge(), c = col - w->left - w->edge();
  if (r < 0 || c < 0 || r >= w->inner_rows() || c >= w->inner_cols()) return false;
  area_row = r;
  area_col = c;
  return true;
}

bool win_covers(const Window* w, int row, int col) {
  return w && w->shown && row >= w->top && row < w->top + w->height && col >= w->left &&
         col < w->left + w->width;
}

}  // namespace kit
