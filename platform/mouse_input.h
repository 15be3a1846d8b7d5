#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/mouse_event.h"

// The mouse as the terminal backend reads it, kept apart from the screen
// drawing. The ncurses parts live in mouse_input.cpp; what can be tested
// without a terminal is here.
namespace platform {

// TEXMILL_MOUSE=0 leaves the mouse to the terminal (its own selection of text).
bool mouse_wanted();

// Tells a double click from two clicks: a left press on the same cell as the
// last one, within double_click_ms of it. Times are in milliseconds.
class ClickCounter {
 public:
  static constexpr std::int64_t double_click_ms = 400;
  // True when this left press completes a double click. A double click is
  // not the start of the next one: a third press counts as a first again.
  bool press(int row, int col, std::int64_t now_ms);
  void reset() { have_last_ = false; }

 private:
  bool have_last_ = false;
  int row_ = 0, col_ = 0;
  std::int64_t at_ = 0;
};

// What one terminal report becomes, in the program's screen coordinates: the
// terminal's cell less the offset at which the screen is drawn. Reports
// outside the screen, releases and other buttons give nothing.
struct MouseReport {
  enum class Button { left, middle, right, wheel_up, wheel_down, other } button = Button::other;
  bool press = true;
  int y = 0, x = 0;  // terminal cell
};
std::optional<MouseEvent> screen_event(const MouseReport& report, int row_offset, int col_offset,
                                       ClickCounter& clicks, std::int64_t now_ms);

// ncurses: asks for presses and the wheel (xterm's SGR reports where the
// terminal description knows them) / gives the mouse back to the terminal.
// mouse_start returns false when the terminal has no mouse.
bool mouse_start();
void mouse_stop();
// The bytes that turn the terminal's mouse reports off, for the restore that
// a signal handler writes (it may not call into ncurses). Returns their length.
std::size_t mouse_off_bytes(char* buf, std::size_t size);
// After ncurses delivered KEY_MOUSE: the report it read.
std::optional<MouseReport> mouse_report();

}  // namespace platform
