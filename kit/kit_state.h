#pragma once
// Internal to the kit: the state behind screen.h that several kit files share.
#include <cstdint>
#include <vector>

#include "kit/screen.h"

namespace kit::detail {

struct KitState {
  platform::Terminal* term = nullptr;
  std::vector<Cell> grid = std::vector<Cell>(rows * cols);
  bool dirty = true;
  int mode = 3;              // 3 colour text, 2 monochrome text
  bool device_mono = false;  // the terminal itself cannot show colour
  bool bright_backgrounds = false;
  std::uint8_t colour[palette_size] = {};
  std::uint8_t mono[palette_size] = {};
  int cur_row = 0, cur_col = 0;
  bool cur_visible = true;
  std::vector<platform::Region> keep;
};

KitState& ks();

// The attribute byte of a colour-table entry in the current mode.
std::uint8_t resolve(int entry);
// The palette defaults, per entry: colour value, mono value.
void load_default_palette(KitState& s);

// Moves the rows of a row-major grid up (n > 0) or down, blanking the rows
// that come in.
void scroll_rows(std::vector<Cell>& cells, int nrows, int ncols, int n, Cell blank);

// Resets of the other kit files, run by kit_init.
void free_widgets();  // before reset_windows: their windows go with it
bool freeing_widgets();
void reset_windows();
void reset_keys();
void reset_sound();

}  // namespace kit::detail
