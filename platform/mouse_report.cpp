/*
 * Decodes the two forms of terminal mouse report and turns them into events on the program's
 * screen. sgr_report and x10_report bring their numbers to a common base, with cells counted from
 * 0, and report_of judges the button code for both. screen_event then shifts the cell, drops what
 * lies outside and asks the caller's ClickCounter about left presses, so the same counter must be
 * passed from one report to the next.
 */
#include "platform/mouse_report.h"

#include <charconv>

#include "platform/cell.h"

namespace platform {
namespace {

using Button = MouseReport::Button;

// The button code both forms share: low two bits the button (3: released,
// in X10), 4/8/16 the modifiers, 32 motion, 64 the wheel.
std::optional<MouseReport> report_of(int b, int x, int y, bool press) {
  // A coordinate sent as 0 has become -1 by now and is refused here.
  if (b < 0 || (b & 32) || x < 0 || y < 0) return std::nullopt;
  MouseReport r;
  r.x = x, r.y = y, r.press = press;
  const int button = b & 3;
  if (b & 64) {
    // 64 is wheel up and 65 wheel down; 66 and 67 are dropped, as is a wheel release.
    if (!press || button > 1) return std::nullopt;
    r.button = button == 0 ? Button::wheel_up : Button::wheel_down;
    return r;
  }
  static constexpr Button buttons[] = {Button::left, Button::middle, Button::right};
  if (button == 3) {
    r.press = false;  // X10 cannot say which button went up
    return r;
  }
  r.button = buttons[button];
  return r;
}

bool next_number(std::string_view& s, int& out) {
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  // A number too large for int fails here as well, which drops the whole report.
  if (ec != std::errc() || p == s.data()) return false;
  s.remove_prefix(static_cast<std::size_t>(p - s.data()));
  return true;
}

}  // namespace

std::optional<MouseReport> sgr_report(std::string_view params, char final_byte) {
  if (final_byte != 'M' && final_byte != 'm') return std::nullopt;
  int b = 0, x = 0, y = 0;
  if (!next_number(params, b) || params.empty() || params[0] != ';') return std::nullopt;
  params.remove_prefix(1);
  if (!next_number(params, x) || params.empty() || params[0] != ';') return std::nullopt;
  params.remove_prefix(1);
  if (!next_number(params, y) || !params.empty()) return std::nullopt;
  // "0;10;5" with M is a left press at x 9, y 4.
  return report_of(b, x - 1, y - 1, final_byte == 'M');
}

std::optional<MouseReport> x10_report(int b, int x, int y) {
  return report_of(b - 32, x - 33, y - 33, true);
}

bool ClickCounter::press(int row, int col, std::int64_t now_ms) {
  const bool second = have_last_ && row == row_ && col == col_ && now_ms - at_ >= 0 &&
                      now_ms - at_ <= double_click_ms;
  // Presses on one cell at 0, 300 and 500 ms give false, true, false; at 0, 500 and 800 ms they
  // give false, false, true, since a late press becomes the new first.
  have_last_ = !second;
  row_ = row, col_ = col, at_ = now_ms;
  return second;
}

std::optional<MouseEvent> screen_event(const MouseReport& report, int row_offset, int col_offset,
                                       ClickCounter& clicks, std::int64_t now_ms) {
  if (!report.press) return std::nullopt;
  MouseEvent e;
  e.row = report.y - row_offset;
  e.col = report.x - col_offset;
  // Returns before clicks is touched, so a press in the margin neither counts as a click nor
  // resets the counter.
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

}  // namespace platform
