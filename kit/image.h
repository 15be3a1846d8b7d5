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
int ms_attr(const ScreenImage* ms);  // the image's colour-table entry
// Reads a page file into the image: lines ends CR, LF, CR LF, LF CR; tabs
// to multiples of 8; at most `rows` lines of `cols` characters. 1 on success,
// 0 when the file cannot be opened or has too many lines.
int ms_rd(const std::string& host_path, ScreenImage* ms);

}  // namespace kit
