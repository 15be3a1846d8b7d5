// The mouse through ncurses: which reports are asked for, and what they become.
#define NCURSES_NOMACROS
#include "platform/mouse_input.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>

#include "platform/cell.h"

namespace platform {

bool mouse_wanted() {
  const char* v = std::getenv("TEXMILL_MOUSE");
  return !(v && std::strcmp(v, "0") == 0);
}

bool ClickCounter::press(int row, int col, std::int64_t now_ms) {
  const bool second = have_last_ && row == row_ && col == col_ && now_ms - at_ >= 0 &&
                      now_ms - at_ <= double_click_ms;
  have_last_ = !second;
  row_ = row, col_ = col, at_ = now_ms;
  return second;
}

std::optional<MouseEvent> screen_event(const MouseReport& report, int row_offset, int col_offset,
                                       ClickCounter& clicks, std::int64_t now_ms) {
  using Button = MouseReport::Button;
  if (!report.press) return std::nullopt;
  MouseEvent e;
  e.row = report.y - row_offset;
  e.col = report.x - col_offset;
  if (e.row < 0 || e.row >= screen_rows || e.col < 0 || e.col >= screen_cols) return std::nullopt;
  switch (report.button) {
    case Button::left:
      e.kind = MouseEvent::Kind::left;
      e.double_click = clicks.press(e.row, e.col, now_ms);
      return e;
    case Button::right: e.kind = MouseEvent::Kind::right; break;
    case Button::wheel_up: e.kind = MouseEvent::Kind::wheel_up; break;
    case Button::wheel_down: e.kind = MouseEvent::Kind::wheel_down; break;
    default: return std::nullopt;
  }
  clicks.reset();  // another button between two left presses: no double click
  return e;
}

namespace {

// ncurses' own click resolution (mouseinterval) would hold every press back
// to see whether a release follows; presses are wanted at once.
constexpr mmask_t wanted_events = BUTTON1_PRESSED | BUTTON2_PRESSED | BUTTON3_PRESSED |
                                  BUTTON4_PRESSED | BUTTON5_PRESSED;

}  // namespace

bool mouse_start() {
  mouseinterval(0);
  return mousemask(wanted_events, nullptr) != 0;
}

void mouse_stop() { mousemask(0, nullptr); }

std::size_t mouse_off_bytes(char* buf, std::size_t size) {
  // xterm's "XM" says how this terminal switches its reports; without it
  // ncurses used the plain X11 mode.
  const char* xm = tigetstr(const_cast<char*>("XM"));
  const char* off = "\033[?1000l";
  if (xm && xm != reinterpret_cast<const char*>(-1))
    if (const char* s = tiparm(xm, 0)) off = s;
  const std::size_t n = std::strlen(off);
  if (n > size) return 0;
  std::memcpy(buf, off, n);
  return n;
}

std::optional<MouseReport> mouse_report() {
  MEVENT ev{};
  if (getmouse(&ev) != OK) return std::nullopt;
  using Button = MouseReport::Button;
  MouseReport r;
  r.y = ev.y;
  r.x = ev.x;
  const mmask_t s = ev.bstate;
  if (s & BUTTON1_PRESSED) r.button = Button::left;
  else if (s & BUTTON2_PRESSED) r.button = Button::middle;
  else if (s & BUTTON3_PRESSED) r.button = Button::right;
  else if (s & BUTTON4_PRESSED) r.button = Button::wheel_up;
  else if (s & BUTTON5_PRESSED) r.button = Button::wheel_down;
  else r.press = false;
  return r;
}

}  // namespace platform
