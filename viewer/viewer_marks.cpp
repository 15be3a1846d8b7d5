#include "viewer/viewer_marks.h"

#include <string>
#include <vector>

#include "kit/image.h"
#include "kit/screen.h"

namespace viewer {

namespace {

char32_t fold(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// The characters of a run of cells, each with the cell it stands in: a
// cell gives its character and its combining marks, a wide character's
// second cell nothing (the match marks it with its first).
struct CellChars {
  std::u32string chars;
  std::vector<long> cell_of;
};

CellChars cell_chars(kit::ScreenImage* image, long start, long end, int cols) {
  CellChars out;
  for (long i = start; i < end; ++i) {
    const kit::Cell c = kit::ms_cell(image, int(i / cols), int(i % cols));
    if (c.ch == platform::wide_tail) continue;
    out.chars += c.ch, out.cell_of.push_back(i);
    for (char32_t m : c.marks)
      if (m) out.chars += m, out.cell_of.push_back(i);
  }
  return out;
}

void mark_cells(kit::ScreenImage* image, long from, long to, int cols, std::uint8_t attr) {
  for (long m = from; m < to; ++m) {
    kit::Cell c = kit::ms_cell(image, int(m / cols), int(m % cols));
    c.attr = attr;
    kit::ms_put(image, int(m / cols), int(m % cols), c);
  }
}

}  // namespace

std::uint8_t mark_attr() { return kit::monochrome() ? 0x70 : 0x4F; }

void mark_matches(kit::ScreenImage* image, int first_row, int nrows, std::string_view text,
                  std::uint8_t attr) {
  const std::size_t last = text.find_last_not_of(' ');
  const std::string_view trimmed =
      last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
  const std::u32string pattern = kit::decode(trimmed);
  if (!image || pattern.empty()) return;
  const int cols = kit::ms_cols(image);
  const long start = long(first_row) * cols;
  const long end = start + long(nrows) * cols;
  const CellChars cells = cell_chars(image, start, end, cols);
  const std::u32string& chars = cells.chars;
  std::size_t i = 0;
  while (i < chars.size()) {
    std::size_t j = 0, k = i;
    while (j < pattern.size() && k < chars.size() && fold(chars[k]) == fold(pattern[j])) ++j, ++k;
    if (j == pattern.size()) {
      // The cells of the characters matched, a wide one's second cell too.
      long to = cells.cell_of[k - 1] + 1;
      while (to < end && kit::ms_cell(image, int(to / cols), int(to % cols)).ch == platform::wide_tail)
        ++to;
      mark_cells(image, cells.cell_of[i], to, cols, attr);
      i = k;
    } else {
      i = k + 1;  // the character after the last one compared
    }
  }
}

void reset_marks(kit::ScreenImage* image, std::uint8_t attr) {
  if (!image) return;
  for (int r = 0; r < kit::ms_rows(image); ++r)
    for (int c = 0; c < kit::ms_cols(image); ++c) {
      kit::Cell cell = kit::ms_cell(image, r, c);
      cell.attr = attr;
      kit::ms_put(image, r, c, cell);
    }
}

}  // namespace viewer
