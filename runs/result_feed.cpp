#include "runs/result_feed.h"

#include <algorithm>
#include <string>

#include "kit/window.h"
#include "runs/output_state.h"
#include "ui/screen_objects.h"

namespace textproc {

namespace {

std::string waiting;
int waiting_lines = 0;  // newlines in `waiting`

kit::Window* window() { return ui::objects().result_window; }

// The image is full and the cursor is at the start of a line below it:
// each further line scrolls one row in, so only the last rows of the text
// can stay in the image.
bool full_and_at_line_start() {
  return kit::win_cursor_row(window()) >= result_image_rows && kit::win_cursor_col(window()) == 0;
}

// Drops the oldest complete lines so that `keep` newlines are left.
void drop_oldest(int keep) {
  std::size_t cut = 0;
  for (int n = waiting_lines - keep; n > 0; --n) cut = waiting.find('\n', cut) + 1;
  waiting.erase(0, cut);
  waiting_lines = keep;
}

void draw(std::size_t length) {
  kit::win_print(window(), std::string_view(waiting).substr(0, length));
  waiting_lines -= int(std::count(waiting.begin(), waiting.begin() + long(length), '\n'));
  waiting.erase(0, length);
}

}  // namespace

void result_feed_reset() {
  waiting.clear();
  waiting_lines = 0;
}

void result_feed_add(std::string_view text) {
  waiting.append(text);
  waiting_lines += int(std::count(text.begin(), text.end(), '\n'));
  // Keep what waits small: every line of a full image's worth beyond the
  // image is dropped, or (while the image fills) drawn.
  if (waiting_lines < 2 * result_image_rows) return;
  if (full_and_at_line_start()) drop_oldest(result_image_rows);
  else draw(waiting.rfind('\n') + 1);
}

void result_feed_sync() {
  if (waiting.empty()) return;
  if (waiting_lines > result_image_rows && full_and_at_line_start()) drop_oldest(result_image_rows);
  draw(waiting.size());
}

}  // namespace textproc
