/*
 * Plays keyboard and screen in memory: the feed methods queue key codes that read_key hands out,
 * and present stores the cells that cell, row_text and text_dump read back. Mouse events wait in a
 * second queue, paired with the first by one key::mouse code per event, so a reader should call
 * take_mouse once for each such key. suspend and close paint a separate kept screen and leave the
 * presented cells as they were.
 */
#include "platform/scripted_terminal.h"

#include <stdexcept>

#include "platform/keycodes.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr std::size_t cell_count = static_cast<std::size_t>(screen_rows) * screen_cols;


// The user's screen after the program: the kept regions, blank elsewhere.
std::vector<Cell> kept_cells(const std::vector<Cell>& cells, const std::vector<Region>& keep) {
  std::vector<Cell> out(cell_count);
  for (const Region& r : keep)
    for (int row = r.row; row < r.row + r.rows; ++row)
      for (int col = r.col; col < r.col + r.cols; ++col) {
        // A region may reach past the grid, and `cells` may be short: such positions are skipped
        // and stay blank.
        if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) continue;
        const std::size_t i = static_cast<std::size_t>(row) * screen_cols + col;
        if (i < cells.size()) out[i] = cells[i];
      }
  return out;
}

}  // namespace

ScriptedTerminal::ScriptedTerminal() : cells_(cell_count), closed_(cell_count) {}

void ScriptedTerminal::feed(int key_code) {
  keys_.push_back(key_code);
  // New input ends a row of empty waits, so the starve count begins again.
  empty_polls_ = 0;
}

void ScriptedTerminal::feed(std::initializer_list<int> keys) {
  for (int k : keys) feed(k);
}

void ScriptedTerminal::feed_text(const std::string& ascii) {
  // Unsigned, so a byte above 0x7F is queued as 128 to 255 and not as a negative key code.
  for (unsigned char c : ascii) feed(c);
}

void ScriptedTerminal::feed_mouse(MouseEvent event) {
  mice_.push_back(event);
  feed(key::mouse);
}

void ScriptedTerminal::double_click(int row, int col) {
  click(row, col);
  feed_mouse({MouseEvent::Kind::left, row, col, true});
}

void ScriptedTerminal::wheel(int row, int col, int notches) {
  const auto kind = notches < 0 ? MouseEvent::Kind::wheel_up : MouseEvent::Kind::wheel_down;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) feed_mouse({kind, row, col, false});
}

bool ScriptedTerminal::take_mouse(MouseEvent& out) {
  if (mice_.empty()) return false;
  out = mice_.front();
  mice_.pop_front();
  return true;
}

const Cell& ScriptedTerminal::cell(int row, int col) const {
  // Static, so the reference returned for a position off the grid outlives the call.
  static const Cell outside{};
  if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return outside;
  return cells_[static_cast<std::size_t>(row) * screen_cols + col];
}

std::string ScriptedTerminal::row_text(int row) const {
  if (row < 0 || row >= screen_rows) return std::string(screen_cols, ' ');
  return cells_text(&cells_[static_cast<std::size_t>(row) * screen_cols], screen_cols);
}

std::string ScriptedTerminal::text_dump() const {
  std::string out;
  for (int row = 0; row < screen_rows; ++row) out += row_text(row) + '\n';
  return out;
}

void ScriptedTerminal::open() { open_ = true; }

void ScriptedTerminal::present(const std::vector<Cell>& cells, int cursor_row, int cursor_col,
                               bool cursor_visible) {
  // A grid of another size leaves the old cells standing; the cursor and the count still change.
  if (cells.size() == cell_count) cells_ = cells;
  cursor_row_ = cursor_row;
  cursor_col_ = cursor_col;
  cursor_visible_ = cursor_visible;
  ++presents_;
}

void ScriptedTerminal::starved() {
  // Reset first, so a handler that returns without feeding a key allows another starve_limit timed
  // waits before it is called again.
  empty_polls_ = 0;
  if (on_starved)
    on_starved();
  else
    throw std::runtime_error("scripted terminal starved");
}

int ScriptedTerminal::read_key(int timeout_ms) {
  if (keys_.empty() && timeout_ms == 0 && on_poll) on_poll();
  if (!keys_.empty()) {
    const int k = keys_.front();
    keys_.pop_front();
    held_.push_back(k);
    empty_polls_ = 0;
    return k;
  }
  // With a limit of 1000 the 1001st timed wait in a row starves. A key fed by on_starved is not
  // returned by this call, which still gives key::none; the next read gets it.
  if (timeout_ms < 0 || (timeout_ms > 0 && ++empty_polls_ > starve_limit)) starved();
  return key::none;
}

bool ScriptedTerminal::key_ready() { return !keys_.empty(); }

void ScriptedTerminal::flush_input() {
  if (!flush_drops_keys) return;
  // Both queues go together: an event left behind would be handed out for a later key::mouse.
  keys_.clear();
  mice_.clear();
}

void ScriptedTerminal::tone(int hz, int /*centiseconds*/) {
  ++tones_;
  last_hz_ = hz;
}

void ScriptedTerminal::suspend(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                               int cursor_row, int cursor_col) {
  ++suspends_;
  closed_ = kept_cells(cells, keep);
  cursor_row_ = cursor_row;
  cursor_col_ = cursor_col;
  cursor_visible_ = true;
  open_ = false;
}

void ScriptedTerminal::resume() { open_ = true; }

void ScriptedTerminal::close(const std::vector<Cell>& cells, const std::vector<Region>& keep,
                             int cursor_row, int cursor_col) {
  closed_ = kept_cells(cells, keep);
  cursor_row_ = cursor_row;
  cursor_col_ = cursor_col;
  cursor_visible_ = true;
  open_ = false;
}

}  // namespace platform
