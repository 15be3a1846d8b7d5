#include "kit/shortage.h"

#include <new>
#include <vector>

#include "kit/kit_state.h"
#include "kit/window_impl.h"

namespace kit {
namespace {

std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}

// The screen as an action found it: its cells and the windows that were up.
struct ScreenMark {
  std::vector<Cell> grid;
  std::vector<Window*> shown;
  int cur_row = 0, cur_col = 0;
  bool cur_visible = true;
};

ScreenMark mark_screen() {
  const detail::KitState& s = detail::ks();
  return {s.grid, detail::shown_windows(), s.cur_row, s.cur_col, s.cur_visible};
}

// Windows the action put up are down again without painting (their
// save-under copies may be from a screen half built); the cells are the
// mark's, so what was under them shows again.
void back_to(const ScreenMark& m) {
  detail::hide_windows_except(m.shown);
  detail::KitState& s = detail::ks();
  s.grid = m.grid;
  s.cur_row = m.cur_row, s.cur_col = m.cur_col, s.cur_visible = m.cur_visible;
  s.dirty = true;
}

}  // namespace

void set_shortage_handler(std::function<void()> h) { handler() = std::move(h); }

int run_guarded(const std::function<int()>& action, int after_shortage) {
  if (!handler()) return action();
  const ScreenMark mark = mark_screen();
  try {
    return action();
  } catch (const std::bad_alloc&) {
    // The action's own allocations are gone with it; what is left is room
    // enough to take its screens away and say so.
    back_to(mark);
    handler()();
    return after_shortage;
  }
}

}  // namespace kit
