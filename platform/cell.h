#pragma once
#include <cstdint>

namespace platform {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

// The character of the cell right of a wide (two-column) character: that
// character covers it. A wide character without it after, or this without
// a wide character before (one half overwritten), shows as a blank.
constexpr char32_t wide_tail = 0x110000;  // beyond Unicode: no character is it
// Combining marks a cell holds on top of its character; more are dropped.
constexpr int max_marks = 2;

// One character cell: a Unicode code point and a PC colour byte
// (foreground + 16 x background; in monochrome mode a monochrome value).
// A combining mark joins the character before it: it is kept in that
// character's cell (marks), never in a cell of its own.
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  char32_t marks[max_marks] = {};
  bool operator==(const Cell&) const = default;
};

// A rectangle of the screen that stays on the user's terminal after the
// program leaves the alternate screen (goodbye window, fatal line, shell window).
struct Region {
  int row = 0, col = 0, rows = 0, cols = 0;
};

}  // namespace platform

#include <string>

namespace platform {

// How a cell of a row shows: its character in one column, a wide character
// over it and the next, covered by the wide character before it, or as a
// blank: the half of a wide character whose other half was overwritten.
enum class CellShape { narrow, wide, covered, blank };
CellShape cell_shape(const Cell* row, int col, int ncols);

// What a row of cells reads as, in UTF-8: each cell's character and its
// marks; a wide character's tail adds nothing; the half of a wide character
// whose other half was overwritten reads as a blank, as the terminal shows it.
std::string cells_text(const Cell* row, int ncols);

}  // namespace platform
