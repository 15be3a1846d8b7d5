#pragma once
// Internal to the kit: what a window is made of. Kit widgets may include it;
// the program uses window.h only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/object.h"
#include "kit/window.h"

namespace kit {

struct Window : Object {
  int top = 0, left = 0;        // screen position of the top-left corner
  int height = 1, width = 1;    // outer size, border included
  int attr = 7;                 // colour-table entry
  Border border = Border::none;
  struct Title {
    std::string text;
    int attr = 7;
  };
  std::map<int, Title> titles;  // by position 1..6
  bool has_shadow = false;
  int shadow_attr = 23;
  char32_t shadow_ch = 0;

  bool shown = false;
  bool direct = false;    // the full-screen window: its text area is the screen itself
  bool pristine = true;   // nothing written since creation: blank in the attribute of win_up time
  std::vector<Cell> area; // text area, inner rows x inner cols
  int cur_row = 0, cur_col = 0;
  std::vector<Cell> under;  // screen beneath window and shadow, order of for_covered
  std::vector<Cell> saved;  // win_save
  bool has_saved = false;

  ScreenImage* image = nullptr;
  MemFile* mfile = nullptr;
  bool mark_cut = false;  // a memory-file row wider than the window ends in the cut mark
  int org_row = 0, org_col = 0;

  struct Bars {
    bool vertical = false, horizontal = false, automatic = false, range_set = false;
    int v_lo = 0, v_hi = 0, h_lo = 0, h_hi = 0;
    int v_pos = 0, h_pos = 0;
  } bars;

  ~Window() override;
  void take_down() override { win_dn(this); }

  int edge() const { return border == Border::none ? 0 : 1; }
  int inner_rows() const { return height - 2 * edge(); }
  int inner_cols() const { return width - 2 * edge(); }
};

namespace detail {
// Paints (when shown) the text area part given, in text-area coordinates.
void paint_area(Window* w, int row, int col, int rows, int cols);
// Paints (when shown) border, scroll bars and titles.
void paint_frame(Window* w);
// Size of what the window's writes go to: the attached image, else its text area.
int surface_rows(const Window* w);
int surface_cols(const Window* w);
// The windows shown now; marks as down, without painting, every shown window
// not in `keep` (the screen is put back by whoever calls it).
std::vector<Window*> shown_windows();
void hide_windows_except(const std::vector<Window*>& keep);
}  // namespace detail

}  // namespace kit
