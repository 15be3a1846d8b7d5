/*
 * Holds the kit's screen as a grid of cells, with cursor, palette and video mode, in one KitState.
 * Writing cells or moving the cursor changes only this state and sets dirty; the terminal sees it
 * when screen_flush presents the whole grid. kit_init binds the real terminal, resets the state
 * and then runs the reset routines registered through kit_on_init. Palette changes leave cells
 * already drawn as they are.
 */
#include "kit/screen.h"
#include "kit/shortage.h"

#include <algorithm>
#include <cstdlib>

#include "kit/kit_state.h"
#include "platform/keycodes.h"

namespace kit {
namespace {

// Stands in until kit_init names the real terminal, so nothing the kit does
// before start-up (reading the video mode, for one) needs a device.
class SilentTerminal : public platform::Terminal {
 public:
  void open() override {}
  void present(const std::vector<Cell>&, int, int, bool) override {}
  int read_key(int) override { return key::none; }
  bool key_ready() override { return false; }
  void flush_input() override {}
  void set_monochrome(bool) override {}
  bool monochrome() const override { return false; }
  void tone(int, int) override {}
  platform::LockState locks() override { return {}; }
  void suspend(const std::vector<Cell>&, const std::vector<platform::Region>&, int,
               int) override {}
  void resume() override {}
  void close(const std::vector<Cell>&, const std::vector<platform::Region>&, int,
             int) override {}
};

SilentTerminal silent;

// Kept outside KitState so that kit_init, which replaces that state, does not lose the
// registrations. Being a local static, the list exists as soon as the first caller registers.
std::vector<void (*)()>& init_routines() {
  static std::vector<void (*)()> routines;
  return routines;
}

bool on_screen(int row, int col) { return row >= 0 && row < rows && col >= 0 && col < cols; }

}  // namespace

namespace detail {

// Built on first use with the default palette loaded, so pal_get has its entries even before
// kit_init.
KitState& ks() {
  static KitState state = [] {
    KitState s;
    load_default_palette(s);
    return s;
  }();
  return state;
}

std::uint8_t resolve(int entry) { return pal_get(entry); }

}  // namespace detail

using detail::ks;

void kit_init(platform::Terminal& term) {
  detail::KitState& s = ks();
  // This also drops the old terminal pointer, so the palette and term have to be set after it.
  s = detail::KitState{};
  detail::load_default_palette(s);
  s.term = &term;
  term.open();
  // Asking for colour and still being monochrome means the device has none.
  term.set_monochrome(false);
  s.device_mono = term.monochrome();
  std::fill(s.grid.begin(), s.grid.end(), Cell{U' ', 0x07});
  detail::free_widgets();
  detail::reset_windows();
  detail::reset_keys();
  detail::reset_sound();
  set_shortage_handler(nullptr);
  for (auto* reset : init_routines()) reset();
}

// A routine already listed is ignored, so callers may register on every use. One added after
// kit_init first runs at the next kit_init.
void kit_on_init(void (*reset)()) {
  auto& routines = init_routines();
  if (reset && std::find(routines.begin(), routines.end(), reset) == routines.end())
    routines.push_back(reset);
}

void kit_keep_on_exit(platform::Region region) { ks().keep.push_back(region); }

void kit_restore() {
  detail::KitState& s = ks();
  terminal().close(s.grid, s.keep, s.cur_row, s.cur_col);
}

platform::Terminal& terminal() {
  detail::KitState& s = ks();
  return s.term ? *s.term : silent;
}

void kit_shell_suspend(const std::vector<platform::Region>& keep, int cursor_row,
                       int cursor_col) {
  terminal().suspend(ks().grid, keep, cursor_row, cursor_col);
}

void kit_shell_resume() {
  terminal().resume();
  ks().dirty = true;
  screen_flush();
}

int vid_mode_get() { return ks().mode; }

// Any mode but 2 becomes 3. The terminal gets the combined result, so a device without colour
// stays monochrome in mode 3.
void vid_mode_set(int mode) {
  detail::KitState& s = ks();
  s.mode = mode == 2 ? 2 : 3;
  terminal().set_monochrome(monochrome());
}

bool monochrome() { return ks().mode == 2 || ks().device_mono; }

void vid_blink(bool bright_backgrounds) { ks().bright_backgrounds = bright_backgrounds; }

void vid_clear() {
  std::fill(ks().grid.begin(), ks().grid.end(), Cell{U' ', 0x07});
  ks().dirty = true;
}

void pal_set(int entry, std::uint8_t colour_value, std::uint8_t mono_value) {
  if (entry < 0 || entry >= palette_size) return;
  ks().colour[entry] = colour_value;
  ks().mono[entry] = mono_value;
}

std::uint8_t pal_get(int entry) {
  if (entry < 0 || entry >= palette_size) return 0x07;
  return monochrome() ? ks().mono[entry] : ks().colour[entry];
}

// Cells lie row by row: with 80 columns, (2, 5) is index 165. The reference points into the live
// grid, so later writes to that cell show through it.
const Cell& screen_cell(int row, int col) {
  static const Cell outside{};
  return on_screen(row, col) ? ks().grid[row * cols + col] : outside;
}

const std::vector<Cell>& screen_cells() { return ks().grid; }

void screen_put(int row, int col, Cell cell) {
  if (!on_screen(row, col)) return;
  ks().grid[row * cols + col] = cell;
  ks().dirty = true;
}

std::string screen_row_text(int row) {
  if (row < 0 || row >= rows) return std::string(cols, ' ');
  return platform::cells_text(&ks().grid[row * cols], cols);
}

void screen_flush() {
  detail::KitState& s = ks();
  terminal().present(s.grid, s.cur_row, s.cur_col, s.cur_visible);
  s.dirty = false;
}

// Positions off the screen are pulled to the nearest edge, and a hidden cursor becomes visible
// again.
void cur_set(int row, int col) {
  detail::KitState& s = ks();
  s.cur_row = std::clamp(row, 0, rows - 1);
  s.cur_col = std::clamp(col, 0, cols - 1);
  s.cur_visible = true;
  s.dirty = true;
}

void cur_hide() {
  ks().cur_visible = false;
  ks().dirty = true;
}

void cur_restore() {
  ks().cur_visible = true;
  ks().dirty = true;
}

bool cur_visible() { return ks().cur_visible; }
int cur_row() { return ks().cur_row; }
int cur_col() { return ks().cur_col; }

}  // namespace kit

namespace kit::detail {

// Positive n moves rows up, negative n down; cells must hold at least nrows * ncols entries. With
// 5 rows and n = 2, rows 2 to 4 move to 0 to 2 and rows 3 and 4 turn blank.
void scroll_rows(std::vector<Cell>& cells, int nrows, int ncols, int n, Cell blank) {
  if (nrows <= 0 || ncols <= 0 || n == 0) return;
  const auto width = static_cast<std::ptrdiff_t>(ncols);
  // Capped at the height: n = 9 on 5 rows blanks all 5 instead of running past the block.
  const int shift = std::min(std::abs(n), nrows);
  auto first = cells.begin(), last = cells.begin() + nrows * width;
  if (n > 0) {
    std::move(first + shift * width, last, first);
    std::fill(last - shift * width, last, blank);
  } else {
    // Moving down overlaps towards the end, so the copy runs backwards; a forward one would
    // overwrite rows not yet moved.
    std::move_backward(first, last - shift * width, last);
    std::fill(first, first + shift * width, blank);
  }
}

}  // namespace kit::detail
