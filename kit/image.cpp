/*
 * Keeps an off-screen grid of cells in one row-major vector, filled cell by cell or from a text
 * file. Cell access shares one bounds check: a null image or a position outside it reads as a
 * default cell and ignores writes. Colours are resolved when cells are blanked or loaded, so a
 * later palette change leaves stored cells as they are.
 */
#include "kit/image.h"

#include <cstdio>
#include <vector>

#include "kit/kit_state.h"
#include "kit/text.h"
#include "platform/fileops.h"

namespace kit {

struct ScreenImage {
  int rows = 0, cols = 0, attr = 0;
  std::vector<Cell> cells;
};

namespace {
bool inside(const ScreenImage* ms, int r, int c) {
  return ms && r >= 0 && c >= 0 && r < ms->rows && c < ms->cols;
}
}  // namespace

ScreenImage* ms_create(int nrows, int ncols, int attr) {
  if (nrows < 1 || ncols < 1) return nullptr;
  auto* ms = new ScreenImage{nrows, ncols, attr, {}};
  ms_clear(ms);
  return ms;
}

void ms_free(ScreenImage* ms) { delete ms; }

void ms_clear(ScreenImage* ms) {
  if (!ms) return;
  ms->cells.assign(static_cast<std::size_t>(ms->rows) * ms->cols,
                   Cell{U' ', detail::resolve(ms->attr)});
}

int ms_rows(const ScreenImage* ms) { return ms ? ms->rows : 0; }
int ms_cols(const ScreenImage* ms) { return ms ? ms->cols : 0; }

Cell ms_cell(const ScreenImage* ms, int row, int col) {
  return inside(ms, row, col) ? ms->cells[static_cast<std::size_t>(row) * ms->cols + col] : Cell{};
}

void ms_put(ScreenImage* ms, int row, int col, Cell cell) {
  if (inside(ms, row, col)) ms->cells[static_cast<std::size_t>(row) * ms->cols + col] = cell;
}

void ms_scroll(ScreenImage* ms, int n) {
  if (!ms) return;
  detail::scroll_rows(ms->cells, ms->rows, ms->cols, n, Cell{U' ', detail::resolve(ms->attr)});
}

int ms_rd(const std::string& host_path, ScreenImage* ms) {
  if (!ms) return 0;
  int err = 0;
  std::FILE* f = platform::fileops::open_read_stream(host_path, err);
  if (!f) return 0;
  // Blanked only once the file is open; if opening fails, the old picture stays.
  ms_clear(ms);
  const std::uint8_t attr = detail::resolve(ms->attr);
  // Bytes enough for `cols` characters of up to four bytes each; the cut to
  // `cols` cells comes after decoding.
  const int max_bytes = ms->cols * 4;
  std::string line;
  int row = 0, ok = 1;
  while (st_fgetline(f, line, max_bytes, 8) >= 0) {
    // Tested after another line has been read, so 25 lines fill a 25-row image with success, while
    // a 26th gives 0 and leaves the first 25 in place.
    if (row == ms->rows) {
      ok = 0;  // more lines than the image holds
      break;
    }
    const std::vector<Cell> text = text_cells(line, attr);
    for (int c = 0; c < ms->cols && c < static_cast<int>(text.size()); ++c)
      ms_put(ms, row, c, text[c]);
    ++row;
  }
  // The stream has to be asked for errors before fclose, after which it may no longer be used.
  if (std::ferror(f)) ok = 0;
  if (std::fclose(f) != 0) ok = 0;
  return ok;
}

}  // namespace kit
