// Windows that show an image or a memory file from a view origin; scroll bars.
#include <algorithm>

#include "kit/image.h"
#include "kit/memfile.h"
#include "kit/window_impl.h"

namespace kit {
namespace {

// Callers pass null for one of the two, so attaching an image drops the memory file and vice
// versa; null for both brings back the window's own text area.
void attach(Window* w, ScreenImage* image, MemFile* mf) {
  w->image = image;
  w->mfile = mf;
  w->org_row = w->org_col = 0;
  w->cur_row = w->cur_col = 0;
  detail::paint_area(w, 0, 0, -1, -1);
  detail::paint_frame(w);
}

// How far the contents reach: an origin must lie inside them.
void contents_size(const Window* w, int& nrows, int& ncols) {
  if (w->image) {
    nrows = ms_rows(w->image), ncols = ms_cols(w->image);
  } else if (w->mfile) {
    // An empty file counts as 1 x 1, so origin 0,0 stays valid.
    nrows = std::max(1, mf_rows(w->mfile)), ncols = std::max(1, mf_width(w->mfile));
  } else {
    nrows = ncols = 1;
  }
}

}  // namespace

void win_image(Window* w, ScreenImage* image) {
  if (w && !w->direct) attach(w, image, nullptr);
}

void win_mark_cut(Window* w, bool on) {
  if (w) w->mark_cut = on;
}

void win_mfile(Window* w, MemFile* mf) {
  if (w && !w->direct) attach(w, nullptr, mf);
}

bool win_origin(Window* w, int top, int left) {
  if (!w) return false;
  int nrows = 0, ncols = 0;
  contents_size(w, nrows, ncols);
  // The limit is the contents, not the last full view: 100 rows in a 20-row window accept top 99,
  // and the rows below paint blank. A bad origin is refused, not clamped, so the view stays put.
  if (top < 0 || left < 0 || top >= nrows || left >= ncols) return false;
  w->org_row = top, w->org_col = left;
  detail::paint_area(w, 0, 0, -1, -1);
  detail::paint_frame(w);
  return true;
}

int win_origin_row(const Window* w) { return w ? w->org_row : 0; }
int win_origin_col(const Window* w) { return w ? w->org_col : 0; }

void win_refresh(Window* w, int row, int col, int nrows, int ncols) {
  if (!w) return;
  // A negative nrows or ncols reaches to the inner edge.
  detail::paint_area(w, row, col, nrows, ncols);
  detail::paint_frame(w);
}

void win_sbars(Window* w, bool vertical, bool horizontal, bool automatic) {
  if (!w) return;
  w->bars.vertical = vertical, w->bars.horizontal = horizontal, w->bars.automatic = automatic;
  detail::paint_frame(w);
}

void sbar_range(Window* w, int v_lo, int v_hi, int h_lo, int h_hi) {
  if (!w) return;
  Window::Bars& b = w->bars;
  // One call fixes the range of both bars, replacing the one derived from the contents.
  b.range_set = true;
  b.v_lo = v_lo, b.v_hi = v_hi, b.h_lo = h_lo, b.h_hi = h_hi;
  detail::paint_frame(w);
}

void sbar_thumb(Window* w, int v_pos, int h_pos) {
  if (!w) return;
  // A negative position keeps the old one; thumb_index clamps the rest to the range when painting.
  // While automatic is on, the origin places the thumb instead.
  if (v_pos >= 0) w->bars.v_pos = v_pos;
  if (h_pos >= 0) w->bars.h_pos = h_pos;
  detail::paint_frame(w);
}

}  // namespace kit
