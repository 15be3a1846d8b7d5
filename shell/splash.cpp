/*
 * Paints the start-up picture straight onto the full-screen window: a shaded background, then the
 * bars from the file, then two lines of text.
 */
#include "shell/splash.h"

#include <string>

#include "kit/screen.h"
#include "kit/window.h"
#include "shell/splash_file.h"
#include "texts/messages.h"
#include "texmill_version.h"

namespace shell {
namespace {

constexpr unsigned char light_shade = 176;
constexpr unsigned char full_block = 219;

}  // namespace

bool show_splash(const std::string& path) {
  kit::Window* full = kit::full_screen();
  kit::win_up(full);
  kit::vid_clear();
  // No cursor blinking over the picture, nor over an error shown before the menus.
  kit::cur_hide();
  // The background must come first, since the bars are drawn over it.
  kit::win_fill(full, 0, 0, -1, light_shade, 32);
  SplashBars bars;
  // By now the screen is cleared and the cursor hidden, and a false return leaves both so.
  if (!read_splash(path, bars)) return false;
  for (int k = 0; k < splash_bar_count; ++k) {
    const SplashBar& b = bars[k];
    if (b.length <= 0) continue;
    // Bars 0 to 25 run down a column; the rest run along a row.
    if (k < splash_vertical_bars)
      kit::win_fill_col(full, b.row, b.col, b.length, full_block, 21);
    else
      kit::win_fill(full, b.row, b.col, b.length, full_block, 21);
  }
  kit::win_puts_centred(full, 19, texts::fill(texts::msg(texts::Group::further, 3), {TEXMILL_VERSION}), 24);
  kit::win_fill(full, 24, 0, 80, ' ', 24, kit::fill_both);
  kit::win_puts_centred(full, 24, texts::msg(texts::Group::further, 4), 24);
  return true;
}

}  // namespace shell
