#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// A terminal for tests: keys are queued by the test, the presented cells
// are kept for reading. When the queue is empty read_key returns key::none
// at once (no time passes). A test that waits for a key that never comes is
// starved: read_key(-1) on an empty queue, or more than `starve_limit` timed
// waits (timeout > 0, as kit::key_get makes them) in a row on an empty
// queue. Then `on_starved` is called; left empty, it throws
// std::runtime_error("scripted terminal starved"), so the test fails instead
// of hanging. Plain polls (timeout 0) and key_ready never starve: a run that
// polls the keyboard after every line may poll as often as it likes.
class ScriptedTerminal : public Terminal {
 public:
  ScriptedTerminal();

  void feed(int key_code);
  void feed(std::initializer_list<int> keys);
  void feed_text(const std::string& ascii);  // one key per character
  std::size_t pending_keys() const { return keys_.size(); }
  // Mouse events, queued among the keys in the order given (screen cells).
  void feed_mouse(MouseEvent event);
  void click(int row, int col) { feed_mouse({MouseEvent::Kind::left, row, col, false}); }
  // Both presses: a click, then the one that makes it a double click.
  void double_click(int row, int col);
  void right_click(int row, int col) { feed_mouse({MouseEvent::Kind::right, row, col, false}); }
  // `notches` turns towards the user (down, > 0) or away (up, < 0).
  void wheel(int row, int col, int notches);

  // What the device shows now.
  const Cell& cell(int row, int col) const;
  std::string row_text(int row) const;    // UTF-8
  std::string text_dump() const;          // 25 lines of text, '\n' after each
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const { return cursor_visible_; }
  int tones() const { return tones_; }
  int last_tone_hz() const { return last_hz_; }
  bool is_open() const { return open_; }
  int suspends() const { return suspends_; }
  // What close() (or the last suspend()) left on the user's screen: the kept
  // cells, blank elsewhere.
  const std::vector<Cell>& closed_screen() const { return closed_; }
  LockState lock_state;  // what locks() reports

  void open() override;
  void present(const std::vector<Cell>& cells, int cursor_row, int cursor_col,
               bool cursor_visible) override;
  int read_key(int timeout_ms) override;
  bool key_ready() override;
  void flush_input() override;
  // Like a real terminal's buffers, the keys read stay held until this.
  void forget_read_keys() override { held_.clear(); }
  // The keys read since the last forget_read_keys, in order.
  const std::vector<int>& held_keys() const { return held_; }
  bool take_mouse(MouseEvent& out) override;
  void set_monochrome(bool mono) override { mono_ = mono; }
  bool monochrome() const override { return mono_ || colourless; }
  // A device without colour (NO_COLOR, a mono terminal): monochrome whatever is set.
  bool colourless = false;
  void tone(int hz, int centiseconds) override;
  LockState locks() override { return lock_state; }
  void suspend(const std::vector<Cell>& cells, const std::vector<Region>& keep, int cursor_row,
               int cursor_col) override;
  void resume() override;
  void close(const std::vector<Cell>& cells, const std::vector<Region>& keep, int cursor_row,
             int cursor_col) override;

  // flush_input drops queued keys only when this is true (default false, so
  // scripted type-ahead survives the program's keyboard flushes).
  bool flush_drops_keys = false;
  std::function<void()> on_starved;
  int starve_limit = 1000;
  // Called when the program polls (timeout 0) and no key is queued: a test
  // acts while a loop that only polls is running. A key it feeds is read.
  std::function<void()> on_poll;
  int presents() const { return presents_; }

 private:
  std::deque<int> keys_;
  std::vector<int> held_;
  std::deque<MouseEvent> mice_;  // one for each key::mouse in keys_
  std::vector<Cell> cells_;
  std::vector<Cell> closed_;
  int cursor_row_ = 0, cursor_col_ = 0;
  bool cursor_visible_ = true;
  bool mono_ = false, open_ = false;
  int tones_ = 0, last_hz_ = 0, suspends_ = 0;
  int empty_polls_ = 0;
  int presents_ = 0;

  void starved();
};

}  // namespace platform
