// Scrolling through the report after a run and during its pauses.
#include <algorithm>

#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/window.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "ui/help_page.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace textproc {

namespace {

constexpr int page = result_view_rows;
constexpr int top_limit = result_top_limit;

struct View {
  int top = 0, left = 0;
};

// The last screenful of the report (where End goes differs, see below).
int opening_top(const RunContext& run) {
  if (run.result_wrapped) return top_limit;
  return run.result_lines > page ? run.result_lines - page : 0;
}

int end_top(const RunContext& run) {
  if (run.result_wrapped) return top_limit;
  return run.result_lines <= page ? run.result_lines - 1 : run.result_lines - page;
}

// One key of the table; false when it leaves the screen.
bool act(RunContext& run, int key, View& v) {
  switch (key) {
    case key::down: if (v.top < top_limit) ++v.top; break;
    case key::up: if (v.top > 0) --v.top; break;
    case key::pgdn: if (v.top < top_limit) v.top = std::min(v.top + page, top_limit); break;
    case key::pgup:
      if (v.top >= page) {
        v.top -= page;
        if (v.top < page) v.top = 0;
      }
      break;
    case key::home: v.top = 0, v.left = 0; break;
    case key::end: v.left = 0, v.top = end_top(run); break;
    case key::right: if (v.left < left_limit) ++v.left; break;
    case key::left: if (v.left > 0) --v.left; break;
    case key::ctrl_home: v.left = 0; break;
    case key::ctrl_end: v.left = left_limit; break;
    case key::shift_f1: ui::show_help_page(); break;
    case key::space: return false;
    case key::esc: run.abort(); return false;
    default: break;
  }
  return true;
}

}  // namespace

void result_screen(RunContext& run) {
  result_feed_sync();
  kit::Window* w = ui::objects().result_window;
  View v{opening_top(run), 0};
  kit::win_origin(w, v.top, v.left);
  kit::win_refresh(w, 0, 0, -1, -1);
  ui::show_status(ui::status_results);
  for (;;) {
    const View before = v;
    if (!act(run, kit::key_get_scrolling(), v)) break;
    // An origin outside the image (End on an empty report) is refused by
    // the kit; the view, and what the next key starts from, stay.
    if (!kit::win_origin(w, v.top, v.left)) v = before;
    kit::win_refresh(w, 0, 0, -1, -1);
  }
}

}  // namespace textproc
