/*
 * Repaints cells of a screen image: mark_matches gives the found text its own attribute, and
 * reset_marks sets one attribute over the whole image. Both change only the attribute and keep the
 * characters. Old marks stay until reset_marks runs, so a new search text needs that call first.
 */
#include "textproc/viewer_marks.h"

#include <string>

#include "kit/image.h"
#include "kit/screen.h"

namespace textproc {

namespace {

char32_t fold(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

}  // namespace

std::uint8_t mark_attr() { return kit::monochrome() ? 0x70 : 0x4F; }

void mark_matches(kit::ScreenImage* image, int first_row, int nrows, std::string_view text,
                  std::uint8_t attr) {
  const std::size_t last = text.find_last_not_of(' ');
  const std::string_view trimmed =
      last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
  const std::u32string pattern = kit::decode(trimmed);
  // An all-blank text ends here too; with an empty pattern the loop below would match at once and
  // never advance.
  if (!image || pattern.empty()) return;
  const int cols = kit::ms_cols(image);
  const long start = long(first_row) * cols;
  const long end = start + long(nrows) * cols;
  // Rows count as one run of cells, so a match may cross a row end: with 80 columns, cell 85 is
  // row 1, column 5.
  auto cell = [&](long i) { return kit::ms_cell(image, int(i / cols), int(i % cols)); };
  long i = start;
  while (i < end) {
    std::size_t j = 0;
    long k = i;
    while (j < pattern.size() && k < end && fold(cell(k).ch) == fold(pattern[j])) ++j, ++k;
    if (j == pattern.size()) {
      for (long m = i; m < k; ++m) {
        kit::Cell c = cell(m);
        c.attr = attr;
        kit::ms_put(image, int(m / cols), int(m % cols), c);
      }
      i = k;
    } else {
      i = k + 1;  // the cell after the last one compared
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

}  // namespace textproc
