#pragma once
#include <cstdint>
#include <string_view>

namespace kit {
struct ScreenImage;
}

// The viewer's search marks, written straight into the cells of its image.
namespace viewer {

// Raw colour byte of a marked cell.
std::uint8_t mark_attr();

// Marks the matches of `text` (trailing blanks removed; empty marks
// nothing) in rows first_row .. first_row+nrows-1, read as one run of cells
// row by row. Letters match without regard to case (ASCII only). There is
// no backing up: after a mismatch the next attempt starts at the cell after
// the last one compared, so "ab" is not found in "aab".
void mark_matches(kit::ScreenImage* image, int first_row, int nrows, std::string_view text,
                  std::uint8_t attr);
// Every cell of the image gets `attr`.
void reset_marks(kit::ScreenImage* image, std::uint8_t attr);

}  // namespace viewer
