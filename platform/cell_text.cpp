/*
 * Decides from a cell and its neighbours how it is shown, and builds a row's UTF-8 text on that
 * decision.
 */
#include "platform/cell.h"
#include "platform/char_width.h"
#include "platform/utf8.h"

namespace platform {

CellShape cell_shape(const Cell* row, int col, int ncols) {
  const Cell& c = row[col];
  // A run of tails recurses leftwards, but a tail is never wide itself, so only the first one
  // after a wide character is covered.
  if (c.ch == wide_tail)
    return col > 0 && cell_shape(row, col - 1, ncols) == CellShape::wide ? CellShape::covered
                                                                          : CellShape::blank;
  if (char_width(c.ch) != 2) return CellShape::narrow;
  // A wide character at the row's end or without its tail turns blank.
  return col + 1 < ncols && row[col + 1].ch == wide_tail ? CellShape::wide : CellShape::blank;
}

std::string cells_text(const Cell* row, int ncols) {
  std::string out;
  for (int col = 0; col < ncols; ++col) {
    switch (cell_shape(row, col, ncols)) {
      case CellShape::covered:
        break;
      case CellShape::blank:
        out += ' ';
        break;
      case CellShape::narrow:
      case CellShape::wide:
        append_utf8(out, row[col].ch);
        for (char32_t m : row[col].marks)
          if (m) append_utf8(out, m);
        break;
    }
  }
  return out;
}

}  // namespace platform
