#pragma once
#include <cstdint>

namespace platform {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

// One character cell: a Unicode code point and a PC colour byte
// (foreground + 16 x background; in monochrome mode a monochrome value).
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A rectangle of the screen that stays on the user's terminal after the
// program leaves the alternate screen (goodbye window, fatal line, shell window).
struct Region {
  int row = 0, col = 0, rows = 0, cols = 0;
};

}  // namespace platform
