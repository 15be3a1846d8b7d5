// The menu loop: movement, pull-downs opened from a bar, choosing, quick-select.
#include <cctype>

#include "kit/keys.h"
#include "kit/menu_impl.h"
#include "kit/mouse.h"
#include "kit/shortage.h"
#include "kit/sound_time.h"
#include "kit/widget_draw.h"

namespace kit {

using detail::body;
using detail::MenuBody;

namespace {

// mouse: a click outside a pull-down closed it; the menus that opened it
// look where the click fell.
enum class Exit { escape, left, right, end, mouse };
struct Outcome {
  Exit how = Exit::escape;
  int value = escaped;
  MouseEvent click{};
};

// One running menu: the menu, the level that opened it, the message line in use.
struct Level {
  MenuBody* m = nullptr;
  const Level* parent = nullptr;
  Window* line = nullptr;
  int line_attr = 0;
};

bool ends_menu(int result) { return result == end_menu || result == accepted || result == escaped; }

void invalid_key() { snd_beep(1); }

int count(const MenuBody* m) { return static_cast<int>(m->items.size()); }

// The first choosable item at or after start (wrapping), -1 when there is none.
int first_choosable(const MenuBody* m, int start) {
  const int n = count(m);
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = 0;
  for (int i = 0; i < n; ++i) {
    const int idx = (start + i) % n;
    if (detail::choosable(m->items[idx].get())) return idx;
  }
  return -1;
}

// The next choosable item in direction dir; the same one when there is none.
int step(const MenuBody* m, int from, int dir) {
  const int n = count(m);
  if (n == 0 || from < 0) return from;
  const bool wrap = m->options & opt_wrap;
  int idx = from;
  for (int i = 1; i < n; ++i) {
    idx += dir;
    if (idx < 0 || idx >= n) {
      if (!wrap) return from;
      idx = (idx + n) % n;
    }
    if (detail::choosable(m->items[idx].get())) return idx;
  }
  return from;
}

// The first (dir 1) or last (dir -1) choosable item; `from` when there is none.
int end_item(const MenuBody* m, int from, int dir) {
  const int n = count(m);
  for (int i = 0; i < n; ++i) {
    const int idx = dir > 0 ? i : n - 1 - i;
    if (detail::choosable(m->items[idx].get())) return idx;
  }
  return from;
}

char32_t fold(char32_t c) { return c < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c; }

// The item whose quick-select letter is key, -1 when none.
int quick_item(const MenuBody* m, int key) {
  if (key <= ' ' || key > 255) return -1;
  for (int i = 0; i < count(m); ++i) {
    const MenuItem* it = m->items[i].get();
    if (it->quick_pos < 0) continue;
    const std::u32string glyphs = decode(it->label);
    if (it->quick_pos < static_cast<int>(glyphs.size()) &&
        fold(glyphs[it->quick_pos]) == fold(static_cast<char32_t>(key)))
      return i;
  }
  return -1;
}

// What an action or a routine may have drawn over: the menus that opened this one.
void redraw_ancestors(const Level& lv) {
  std::vector<MenuBody*> chain;
  for (const Level* p = lv.parent; p; p = p->parent) chain.push_back(p->m);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) mn_redraw(*it);
}

Outcome run_level(const Level& lv, int start);
bool handle_click(const Level& lv, const MouseEvent& e, bool& open, Outcome& out);

// The item under a screen cell: on its label, or in a column menu anywhere
// on its row; -1 when none.
// A cell of a box decoration's frame: the frame of a pull-down drawn inside
// its text area, where a click must choose nothing.
bool on_frame(const MenuBody* m, int r, int c) {
  for (const detail::Decoration& d : m->decorations) {
    if (d.kind != detail::Decoration::box) continue;
    const int bottom = d.row + d.rows - 1, right = d.col + d.cols - 1;
    if (r < d.row || r > bottom || c < d.col || c > right) continue;
    if (r == d.row || r == bottom || c == d.col || c == right) return true;
  }
  return false;
}

int item_at(const MenuBody* m, int row, int col) {
  int r = 0, c = 0;
  if (!win_hit(m->win, row, col, r, c)) return -1;
  if (on_frame(m, r, c)) return -1;
  const bool column = !detail::horizontal(m);
  int on_row = -1;
  for (int i = 0; i < count(m); ++i) {
    const MenuItem* it = m->items[i].get();
    if (it->row != r) continue;
    if (c >= it->col && c < it->col + detail::text_width(it->label)) return i;
    if (column && on_row < 0) on_row = i;
  }
  return on_row;
}

Outcome open_pulldown(const Level& lv, MenuItem* it) {
  MenuBody* p = body(it->pulldown);
  mn_up(p);
  Level inner{p, &lv, lv.line, lv.line_attr};
  const Outcome r = run_level(inner, p->current);
  mn_dn(p);
  return r;
}

// Chooses the current item. Returns true when the menu loop must end with `out`.
bool choose(const Level& lv, bool& open, Outcome& out) {
  MenuBody* m = lv.m;
  MenuItem* it = m->current >= 0 ? m->items[m->current].get() : nullptr;
  if (!detail::choosable(it)) {
    invalid_key();
    return false;
  }
  if (it->pulldown) {
    if (detail::horizontal(m)) {
      open = true;  // the loop opens it, and follows Left/Right
      return false;
    }
    const Outcome r = open_pulldown(lv, it);
    if (r.how == Exit::mouse) return handle_click(lv, r.click, open, out);
    if (r.how == Exit::end) out = r;
    return r.how == Exit::end;
  }
  if (!it->action) return false;
  const int result = run_guarded(it->action, 0);
  if (result == end_menu) {
    out = {Exit::end, end_menu};
    return true;
  }
  redraw_ancestors(lv);
  return false;
}

// Handles one key; returns true when the loop must end with `out`.
bool handle_key(const Level& lv, int key, bool& open, Outcome& out) {
  MenuBody* m = lv.m;
  const bool across = detail::horizontal(m);
  const bool in_bar_pulldown = lv.parent && detail::horizontal(lv.parent->m);
  const int prev = across ? key::left : key::up, next = across ? key::right : key::down;
  if (key == prev || key == next) {
    m->current = step(m, m->current, key == next ? 1 : -1);
  } else if (key == key::home || key == key::end) {
    // PC menus: Home and End jump to the first and last item.
    m->current = end_item(m, m->current, key == key::home ? 1 : -1);
  } else if (!across && in_bar_pulldown && (key == key::left || key == key::right)) {
    out = {key == key::left ? Exit::left : Exit::right, 0};
    return true;
  } else if (key == key::enter || (across && key == key::down)) {
    const MenuItem* it = m->current >= 0 ? m->items[m->current].get() : nullptr;
    if (key == key::down && !(it && it->pulldown)) return false;
    return choose(lv, open, out);
  } else if (key == key::esc) {
    out = {Exit::escape, escaped};
    return true;
  } else if (key == key::f1) {
    const MenuItem* it = m->current >= 0 ? m->items[m->current].get() : nullptr;
    kit_help_request(it ? it->help : std::string(), m->help);
  } else if (const int q = quick_item(m, key); q >= 0) {
    if (!detail::choosable(m->items[q].get())) {
      invalid_key();
      return false;
    }
    m->current = q;
    detail::draw_menu(m);
    // The chosen item's description stands while its action runs.
    detail::show_description(m, lv.line, lv.line_attr);
    return choose(lv, open, out);
  } else if (key != key::none) {
    invalid_key();
  }
  return false;
}

// A left click; returns true when the loop must end with `out`. The second
// press of a double click does nothing in menus: on the item it repeats, the
// first press has chosen it already; elsewhere it is a stray.
bool handle_click(const Level& lv, const MouseEvent& e, bool& open, Outcome& out) {
  if (e.kind != MouseEvent::Kind::left) return false;
  MenuBody* m = lv.m;
  const int idx = item_at(m, e.row, e.col);
  if (detail::press_kind(e, m, idx) != detail::Press::single) return false;
  if (idx < 0) {
    // Outside a pull-down: it closes, and the menus that opened it see the click.
    if (lv.parent && !win_covers(m->win, e.row, e.col)) {
      out = {Exit::mouse, 0, e};
      return true;
    }
    return false;
  }
  if (!detail::choosable(m->items[idx].get())) return false;
  m->current = idx;
  detail::draw_menu(m);
  detail::show_description(m, lv.line, lv.line_attr);
  return choose(lv, open, out);
}

// A click that closed the pull-down of the current bar item: on that item's
// own title it stays closed; elsewhere it acts as a click on the bar.
bool click_after_pulldown(const Level& lv, const MouseEvent& e, bool& open, Outcome& out) {
  MenuBody* m = lv.m;
  open = false;
  if (item_at(m, e.row, e.col) == m->current) return false;
  return handle_click(lv, e, open, out);
}

Outcome run_level(const Level& outer, int start) {
  Level lv = outer;
  MenuBody* m = lv.m;
  bool showed_line = false;
  if (m->msgline) {
    lv.line = m->msgline;
    lv.line_attr = m->msg_attr;
    if (!win_shown(m->msgline)) {
      win_up(m->msgline);
      showed_line = true;
    }
  }
  m->current = first_choosable(m, start);
  bool open = false;  // a bar with its pull-downs open (also while on an item without one)
  Outcome out;
  for (;;) {
    detail::draw_menu(m);
    detail::show_description(m, lv.line, lv.line_attr);
    MenuItem* it = m->current >= 0 ? m->items[m->current].get() : nullptr;
    if (open && detail::choosable(it) && it->pulldown) {
      const Outcome r = open_pulldown(lv, it);
      if (r.how == Exit::end) {
        out = r;
        break;
      }
      if (r.how == Exit::mouse) {
        if (click_after_pulldown(lv, r.click, open, out)) break;
      } else if (r.how == Exit::escape)
        open = false;
      else
        m->current = step(m, m->current, r.how == Exit::right ? 1 : -1);
      continue;
    }
    MouseEvent event;
    const int key = input_get(event);
    if (key == key::mouse) {
      if (handle_click(lv, event, open, out)) break;
      continue;
    }
    if (const std::optional<int> result = run_bound(KeyTable::menus, key, m)) {
      if (ends_menu(*result)) {
        out = {Exit::end, *result};
        break;
      }
      redraw_ancestors(lv);
      continue;
    }
    if (handle_key(lv, key, open, out)) break;
  }
  if (showed_line) win_dn(m->msgline);
  return out;
}

}  // namespace

int mn_run(Menu* menu, int start_item) {
  if (!menu) return escaped;
  MenuBody* m = body(menu);
  detail::CursorKeeper keep;
  cur_hide();
  if (!win_shown(m->win)) mn_up(menu);
  const Outcome r = run_level(Level{m, nullptr, nullptr, 0}, start_item);
  return r.how == Exit::end ? r.value : escaped;
}

int mn_show_run(Menu* menu, int start_item) {
  if (!menu) return escaped;
  mn_up(menu);
  const int result = mn_run(menu, start_item);
  mn_dn(menu);
  return result;
}

}  // namespace kit
