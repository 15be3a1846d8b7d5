// Choice lists over a keyword section of a memory file.
#include <algorithm>
#include <optional>

#include "kit/choice_list.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/mouse.h"
#include "kit/sound_time.h"
#include "kit/widget_draw.h"

namespace kit {
namespace {

struct ListBody : ChoiceList {
  MemFile* mf = nullptr;
  std::string keyword;
  Window* win = nullptr;
  int attr = 0, highlight = 0;
  int current = 0, top = 0, status = 0;
  bool mark_column = false;
  ~ListBody() override { win_free(win); }
};

ListBody* body(ChoiceList* cl) { return static_cast<ListBody*>(cl); }
const ListBody* body(const ChoiceList* cl) { return static_cast<const ListBody*>(cl); }

int section_rows(const ListBody* l) { return std::max(0, mf_section_rows(l->mf, l->keyword)); }

std::string row_text(const ListBody* l, int row) {
  const int start = mf_section_start(l->mf, l->keyword);
  if (start < 0 || row < 0 || row >= section_rows(l)) return {};
  return mf_rowget(l->mf, start + 1 + row);
}

// Keeps the current row inside the section and in sight.
void settle(ListBody* l) {
  const int n = section_rows(l), h = std::max(1, win_rows(l->win));
  l->current = std::clamp(l->current, 0, std::max(0, n - 1));
  if (l->current < l->top) l->top = l->current;
  if (l->current >= l->top + h) l->top = l->current - h + 1;
  l->top = std::clamp(l->top, 0, std::max(0, n - h));
}

void draw(ListBody* l) {
  settle(l);
  const int n = section_rows(l), width = win_cols(l->win);
  for (int r = 0; r < win_rows(l->win); ++r) {
    const int row = l->top + r;
    const int attr = row == l->current && row < n ? l->highlight : l->attr;
    detail::fill(l->win, r, 0, width, U' ', attr);
    // A row wider than the list (a long file name) shows the cut mark in its
    // last cell, so two names alike up to there do not look the same.
    if (row < n) detail::put_text(l->win, r, 0, row_text(l, row), attr, width, true);
  }
}

bool ends_list(int result) { return result == 0 || result == accepted || result == escaped; }

// Movement keys; false for any other key.
bool move(ListBody* l, int key) {
  const int page = std::max(1, win_rows(l->win));
  switch (key) {
    case key::up: --l->current; break;
    case key::down: ++l->current; break;
    case key::pgup: l->current -= page; break;
    case key::pgdn: l->current += page; break;
    case key::home: l->current = 0; break;
    case key::end: l->current = section_rows(l) - 1; break;
    default: return false;
  }
  return true;
}

// The wheel: the window moves by n rows, the current row stays in sight.
void scroll(ListBody* l, int n) {
  const int count = section_rows(l), h = std::max(1, win_rows(l->win));
  if (count == 0) return;
  l->top = std::clamp(l->top + n, 0, std::max(0, count - h));
  l->current = std::clamp(l->current, l->top, std::min(count - 1, l->top + h - 1));
}

// One key; a value ends cl_run with it.
std::optional<int> list_key(ListBody* l, int key) {
  if (const std::optional<int> result = run_bound(KeyTable::lists, key, l)) {
    if (l->status != 0) return l->status;
    if (ends_list(*result)) return *result;
    return std::nullopt;
  }
  if (key == key::enter) return accepted;
  if (key == key::esc) return escaped;
  if (key == key::f1)
    kit_help_request(l->help, std::string());
  else if (!move(l, key) && key != key::none)
    snd_beep(1);
  return std::nullopt;
}

// A click makes its row current; then it may act as a key on that row.
std::optional<int> list_mouse(ListBody* l, const MouseEvent& e) {
  if (const int dir = detail::wheel_direction(e)) {
    if (win_covers(l->win, e.row, e.col)) scroll(l, dir * wheel_lines);
    return std::nullopt;
  }
  int r = 0, c = 0;
  if (!win_hit(l->win, e.row, e.col, r, c) || l->top + r >= section_rows(l)) return std::nullopt;
  const bool right = e.kind == MouseEvent::Kind::right;
  if (right && !l->mark_column) return std::nullopt;
  const int row = l->top + r;
  const detail::Press press = detail::press_kind(e, l, row);
  if (press == detail::Press::stray) return std::nullopt;
  l->current = row;
  // As in file managers: the mark column, or the right button, marks (Ins).
  if (right || (l->mark_column && c == 0)) return list_key(l, key::ins);
  if (press == detail::Press::second) return list_key(l, key::enter);
  return std::nullopt;
}

}  // namespace

void ChoiceList::take_down() { cl_dn(this); }

ChoiceList* cl_create(MemFile* mf, std::string keyword, int row, int col, int nrows, int ncols,
                      Border border, int attr, int highlight_attr) {
  auto* l = new ListBody;
  l->mf = mf;
  l->keyword = std::move(keyword);
  l->attr = attr;
  l->highlight = highlight_attr;
  l->win = win_create(row, col, nrows, ncols, attr, border);
  return l;
}

Window* cl_window(ChoiceList* cl) { return cl ? body(cl)->win : nullptr; }
void cl_help(ChoiceList* cl, std::string keyword) { if (cl) cl->help = std::move(keyword); }
void cl_shadow(ChoiceList* cl, int attr) { if (cl) win_shadow(body(cl)->win, attr); }

void cl_up(ChoiceList* cl) {
  if (!cl) return;
  draw(body(cl));
  win_up(body(cl)->win);
}

void cl_dn(ChoiceList* cl) {
  if (cl) win_dn(body(cl)->win);
}

void cl_redraw(ChoiceList* cl) {
  if (cl) draw(body(cl));
}

int cl_run(ChoiceList* cl, int start_row) {
  if (!cl) return escaped;
  ListBody* l = body(cl);
  detail::CursorKeeper keep;
  cur_hide();
  l->current = start_row;
  l->status = 0;
  if (!win_shown(l->win)) win_up(l->win);
  for (;;) {
    draw(l);
    MouseEvent event;
    const int key = input_get(event);
    const std::optional<int> end = key == key::mouse ? list_mouse(l, event) : list_key(l, key);
    if (end) return *end;
  }
}

int cl_rows(const ChoiceList* cl) { return cl ? section_rows(body(cl)) : 0; }
int cl_current(const ChoiceList* cl) { return cl ? body(cl)->current : 0; }

void cl_set_current(ChoiceList* cl, int row) {
  if (!cl) return;
  body(cl)->current = row;
  settle(body(cl));
}

std::string cl_get(const ChoiceList* cl) { return cl ? row_text(body(cl), body(cl)->current) : std::string(); }
void cl_mark_column(ChoiceList* cl, bool on) { if (cl) body(cl)->mark_column = on; }
void cl_set_status(ChoiceList* cl, int status) { if (cl) body(cl)->status = status; }
int cl_status(const ChoiceList* cl) { return cl ? body(cl)->status : 0; }

}  // namespace kit
