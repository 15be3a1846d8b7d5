#pragma once

namespace platform {

// One mouse event as the kit sees it: a press of a button or a turn of the
// wheel, at a cell of the program's 80 x 25 screen (the backend has taken
// off where the screen sits in a larger terminal). Releases and motion are
// not reported: every loop acts on the press.
struct MouseEvent {
  enum class Kind { left, right, wheel_up, wheel_down } kind = Kind::left;
  int row = 0, col = 0;
  // A second left press on the same cell soon after the first.
  bool double_click = false;
  bool operator==(const MouseEvent&) const = default;
};

}  // namespace platform
