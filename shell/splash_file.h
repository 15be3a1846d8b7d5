#pragma once
#include <array>
#include <string>

// Reader of texmill.scn: 46 bar records of three 16-bit little-endian signed
// words (row, column, length); records 0-25 are vertical bars, 26-45
// horizontal ones. The drawing is show_splash's.
namespace shell {

struct SplashBar {
  int row = 0, col = 0, length = 0;
};
constexpr int splash_bar_count = 46;
constexpr int splash_vertical_bars = 26;
constexpr int splash_file_size = splash_bar_count * 6;
using SplashBars = std::array<SplashBar, splash_bar_count>;

// False when the file cannot be opened or read. A file shorter than 276 bytes gives
// zero words for what is missing (so missing bars have length 0 and draw
// nothing); bytes after the 276th are not read. Values are passed on as
// stored: the drawer clips bars to the screen.
bool read_splash(const std::string& path, SplashBars& bars);

}  // namespace shell
