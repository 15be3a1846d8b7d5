// Drawing a shown window onto the screen: frame, titles, scroll bars, text area.
#include <algorithm>

#include "kit/image.h"
#include "kit/kit_state.h"
#include "kit/memfile.h"
#include "kit/window_impl.h"
#include "platform/char_width.h"

namespace kit {
namespace {

// Scroll-bar glyphs (code page 437): light-shade track, full-block thumb,
// arrows at the ends, as classic PC programs drew them.
constexpr std::uint8_t bar_track = 176, bar_thumb = 219;
constexpr std::uint8_t arrow_up = 24, arrow_down = 25, arrow_right = 26, arrow_left = 27;

void put(int row, int col, std::uint8_t byte, std::uint8_t attr) {
  screen_put(row, col, Cell{cp437(byte), attr});
}

// Index of the thumb in a track of `length` cells for pos within lo..hi.
int thumb_index(int length, int lo, int hi, int pos) {
  if (length <= 1 || hi <= lo) return 0;
  pos = std::clamp(pos, lo, hi);
  const long span = hi - lo;
  return static_cast<int>(((pos - lo) * 2L * (length - 1) + span) / (2 * span));
}

// Draws a bar of `cells` cells starting at (row, col), going down or across.
void draw_bar(int row, int col, int cells, bool down, int thumb, std::uint8_t attr) {
  if (cells < 2) return;
  const int dr = down ? 1 : 0, dc = down ? 0 : 1;
  put(row, col, down ? arrow_up : arrow_left, attr);
  for (int i = 1; i < cells - 1; ++i)
    put(row + i * dr, col + i * dc, i - 1 == thumb ? bar_thumb : bar_track, attr);
  put(row + (cells - 1) * dr, col + (cells - 1) * dc, down ? arrow_down : arrow_right, attr);
}

struct Range {
  int lo, hi;
};

// Without sbar_range the range follows the contents: every origin that keeps
// the view filled. A memory file reaches as far as its rows and their width.
Range auto_range(const Window* w, bool vertical) {
  int content = vertical ? detail::surface_rows(w) : detail::surface_cols(w);
  if (!w->image && w->mfile) content = vertical ? mf_rows(w->mfile) : mf_width(w->mfile);
  const int view = vertical ? w->inner_rows() : w->inner_cols();
  return {0, std::max(0, content - view)};
}

void paint_bars(Window* w, std::uint8_t attr) {
  const Window::Bars& b = w->bars;
  if (b.vertical) {
    const Range r = b.range_set ? Range{b.v_lo, b.v_hi} : auto_range(w, true);
    const int pos = b.automatic ? w->org_row : b.v_pos;
    const int cells = w->height - 2;
    draw_bar(w->top + 1, w->left + w->width - 1, cells, true,
             thumb_index(cells - 2, r.lo, r.hi, pos), attr);
  }
  if (b.horizontal) {
    const Range r = b.range_set ? Range{b.h_lo, b.h_hi} : auto_range(w, false);
    const int pos = b.automatic ? w->org_col : b.h_pos;
    const int cells = w->width - 2;
    draw_bar(w->top + w->height - 1, w->left + 1, cells, false,
             thumb_index(cells - 2, r.lo, r.hi, pos), attr);
  }
}

void paint_titles(Window* w) {
  for (const auto& [pos, title] : w->titles) {
    const std::uint8_t attr = detail::resolve(title.attr);
    std::vector<Cell> text = text_cells(title.text, attr);
    const std::size_t room = static_cast<std::size_t>(std::max(0, w->width - 3));
    if (text.size() > room) {
      const bool splits = text[room].ch == platform::wide_tail;
      text.resize(room);
      if (splits) text.back() = Cell{U' ', attr};  // a wide character is never halved
    }
    const int len = static_cast<int>(text.size());
    const bool bottom = pos >= 4;
    int col = 1;                                              // 1, 4: left
    if (pos == 2 || pos == 5) col = (w->width - len) / 2;     // centred
    if (pos == 3 || pos == 6) col = w->width - 1 - len;       // right
    const int row = bottom ? w->top + w->height - 1 : w->top;
    for (int i = 0; i < len; ++i) screen_put(row, w->left + col + i, text[i]);
  }
}

}  // namespace

namespace detail {

int surface_rows(const Window* w) { return w->image ? ms_rows(w->image) : w->inner_rows(); }
int surface_cols(const Window* w) { return w->image ? ms_cols(w->image) : w->inner_cols(); }

void paint_frame(Window* w) {
  if (!w || !w->shown || w->border == Border::none) return;
  const std::uint8_t* ch = w->border == Border::dbl ? double_border : single_border;
  const std::uint8_t attr = resolve(w->attr);
  const int bottom = w->top + w->height - 1, right = w->left + w->width - 1;
  for (int c = w->left + 1; c < right; ++c) {
    put(w->top, c, ch[0], attr);
    put(bottom, c, ch[1], attr);
  }
  for (int r = w->top + 1; r < bottom; ++r) {
    put(r, w->left, ch[2], attr);
    put(r, right, ch[3], attr);
  }
  put(w->top, w->left, ch[4], attr);
  put(w->top, right, ch[5], attr);
  put(bottom, right, ch[6], attr);
  put(bottom, w->left, ch[7], attr);
  paint_bars(w, attr);
  paint_titles(w);
}

void paint_area(Window* w, int row, int col, int nrows, int ncols) {
  if (!w || !w->shown || w->direct) return;
  const int ir = w->inner_rows(), ic = w->inner_cols();
  const int r0 = std::max(0, row), c0 = std::max(0, col);
  const int r1 = nrows < 0 ? ir : std::min(ir, row + nrows);
  const int c1 = ncols < 0 ? ic : std::min(ic, col + ncols);
  const Cell blank{U' ', resolve(w->attr)};
  const int sr = w->top + w->edge(), sc = w->left + w->edge();
  for (int r = r0; r < r1; ++r) {
    std::vector<Cell> text;
    if (w->mfile) text = text_cells(mf_rowget(w->mfile, w->org_row + r), blank.attr);
    const std::size_t right_edge = static_cast<std::size_t>(w->org_col + ic);
    if (w->mark_cut && text.size() > right_edge && ic > 0) {
      // The mark takes the last visible cell; a wide character cut in half there is a blank.
      text[right_edge - 1] = Cell{cp437(cut_mark), blank.attr};
      if (right_edge >= 2 && text[right_edge - 2].ch != platform::wide_tail &&
          platform::char_width(text[right_edge - 2].ch) == 2)
        text[right_edge - 2] = Cell{U' ', blank.attr};
    }
    for (int c = c0; c < c1; ++c) {
      Cell cell = blank;
      if (w->image) {
        const int ir2 = w->org_row + r, ic2 = w->org_col + c;
        if (ir2 < ms_rows(w->image) && ic2 < ms_cols(w->image)) cell = ms_cell(w->image, ir2, ic2);
      } else if (w->mfile) {
        const std::size_t i = static_cast<std::size_t>(w->org_col + c);
        if (i < text.size()) cell = text[i];
      } else {
        cell = w->area[r * ic + c];
      }
      screen_put(sr + r, sc + c, cell);
    }
  }
}

}  // namespace detail
}  // namespace kit
