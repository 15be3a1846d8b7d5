#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/mouse_event.h"

// Terminal mouse reports -> the kit's mouse events, apart from any terminal
// so that it can be tested by feeding reports.
namespace platform {

// What ncurses hands over when it has matched the start of a mouse report
// (terminfo's kmous): the decoder reads the rest of it.
enum class MousePrefix { none, sgr, x10 };

// One report as the terminal sends it.
struct MouseReport {
  enum class Button { left, middle, right, wheel_up, wheel_down, other } button = Button::other;
  bool press = true;
  int y = 0, x = 0;  // terminal cell, from 0
};

// xterm's SGR form (mode 1006): ESC [ < b ; x ; y, then M for a press or m
// for a release; `params` is what stands between "<" and the final byte.
// Motion reports and malformed ones give nothing.
std::optional<MouseReport> sgr_report(std::string_view params, char final_byte);
// The older X10 form: ESC [ M and three bytes, each 32 + b, x, y (x, y from 1).
std::optional<MouseReport> x10_report(int b, int x, int y);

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

// A report in the program's screen coordinates: the terminal's cell less the
// offset at which the screen is drawn. Reports outside the screen, releases
// and the middle button give nothing.
std::optional<MouseEvent> screen_event(const MouseReport& report, int row_offset, int col_offset,
                                       ClickCounter& clicks, std::int64_t now_ms);

}  // namespace platform
