#pragma once
#include <string>

#include "kit/screen.h"

namespace kit {

// A screen image: an off-screen grid of cells that a window can show.
struct ScreenImage;

ScreenImage* ms_create(int rows, int cols, int attr);
void ms_clear(ScreenImage* ms);  // blanks every cell in the image attribute
int ms_rows(const ScreenImage* ms);
int ms_cols(const ScreenImage* ms);
Cell ms_cell(const ScreenImage* ms, int row, int col);
void ms_put(ScreenImage* ms, int row, int col, Cell cell);
// Moves the rows up (n > 0) or down by n, blanking the rows that come in.
void ms_scroll(ScreenImage* ms, int n);
void ms_free(ScreenImage* ms);
// Reads a page file into the image, blanked first: line ends CR, LF, CR LF,
// LF CR; Ctrl-Z at the start of a line ends the file; tabs to multiples of 8;
// line n to row n, at most `cols` characters of it (UTF-8 decoded, one per
// cell). 1 on success; 0 when the file cannot be opened or read, or has more
// lines than the image has rows (the rows read so far stay).
int ms_rd(const std::string& host_path, ScreenImage* ms);

}  // namespace kit
