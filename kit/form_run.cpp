// The form loop: moving between fields, hooks, toggles, pick lists, accept and escape.
#include "kit/choice_list.h"
#include "kit/field_edit.h"
#include "kit/form_impl.h"
#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/sound_time.h"
#include "kit/widget_draw.h"

namespace kit {

using detail::body;
using detail::FormBody;

namespace {

// Runs a form until Enter accepts it or Esc ends it. fm_proc loads and shows the form, then
// repeats one round: draw the current field, its description and the cursor, read one input, and
// pass it to form_mouse or form_key. form_key tries bound keys first, then the form's own, and
// leaves the rest to field_key, which acts by field kind. Tab, arrows and clicks change field
// through leave_field, which may refuse, and then enter_field. The helpers share current, pos,
// insert and status in FormBody, and most need a current field, which fm_proc sets before its
// loop.
void invalid_key() { snd_beep(1); }

Field* current_field(FormBody* f) { return f->current >= 0 ? f->fields[f->current].get() : nullptr; }

void enter_field(FormBody* f, int index) {
  // Set before the hook runs, so fm_current already names the new field there. The hook's result
  // is ignored, and insert mode carries over from the last field.
  f->current = index;
  f->pos = 0;
  Field* fld = current_field(f);
  if (fld->on_enter) fld->on_enter(f);
}

// Leaves the current field if it may be left; false keeps the cursor there.
bool leave_field(FormBody* f) {
  Field* fld = current_field(f);
  // Checked before the hook, so an on-leave hook does not run for a value that fails the check.
  if (!detail::field_valid(fld)) {
    invalid_key();
    return false;
  }
  if (fld->on_leave && fld->on_leave(f) == 0) return false;
  return true;
}

void move(FormBody* f, int dir) {
  const int n = static_cast<int>(f->fields.size());
  int next = f->current + dir;
  if (next < 0 || next >= n) {
    if (!(f->options & opt_wrap)) return;
    // With 3 fields, going back from 0 gives (-1 + 3) % 3 = 2, and going on from 2 gives 3 % 3 =
    // 0. Without opt_wrap the move stops silently at either end.
    next = (next + n) % n;
  }
  // In a form with one field the wrap leads back to the same field, so neither the check nor the
  // hooks run.
  if (next == f->current || !leave_field(f)) return;
  enter_field(f, next);
}

int first_invalid(FormBody* f) {
  for (int i = 0; i < static_cast<int>(f->fields.size()); ++i)
    if (!detail::field_valid(f->fields[i].get())) return i;
  return -1;
}

// Enter: true when the form is accepted and stored.
bool accept(FormBody* f) {
  if (!detail::field_valid(current_field(f))) {
    invalid_key();
    return false;
  }
  // Set before the hook so that it can see the form is being accepted; every refusal below must
  // put it back to 0.
  f->status = accepted;
  Field* fld = current_field(f);
  if (fld->on_leave && fld->on_leave(f) == 0) {
    f->status = 0;
    return false;
  }
  if (fm_validate(f)) return true;
  f->status = 0;
  invalid_key();
  // Storing does not alter the edit copies, so the field fm_validate refused is still found here
  // and the index is not -1. leave_field is skipped because the current field's check and on-leave
  // hook have already run.
  enter_field(f, first_invalid(f));
  return false;
}

void escape(FormBody* f) {
  f->status = escaped;
  Field* fld = current_field(f);
  // The result is ignored and validity is not checked, so nothing can hold the user in the form on
  // Esc.
  if (fld->on_leave) fld->on_leave(f);
}

void open_pick_list(Field* fld) {
  ChoiceList* list = fld->list;
  if (!list) {
    invalid_key();
    return;
  }
  // Remembered because browsing the list may move its current row; on Esc it is put back to match
  // the unchanged field.
  const int before = cl_current(list);
  // A list that was already on screen stays there; only one shown by this call is taken down
  // again.
  const bool was_up = win_shown(cl_window(list));
  if (!was_up) cl_up(list);
  if (cl_run(list, before) == accepted)
    detail::pick_row(fld, cl_current(list));
  else
    cl_set_current(list, before);
  if (!was_up) cl_dn(list);
}

// The keys of one kind of field.
void field_key(FormBody* f, Field* fld, int key) {
  switch (fld->kind) {
    case Field::toggle:
      if (key == key::space || key == key::left || key == key::right)
        fld->toggle_index = 1 - fld->toggle_index;
      else
        invalid_key();
      return;
    case Field::pick:
      if (key == key::space || key == key::f4)
        open_pick_list(fld);
      else if (fld->list && (key == key::left || key == key::right))
        detail::pick_row(fld, cl_current(fld->list) + (key == key::right ? 1 : -1));
      else
        invalid_key();
      return;
    case Field::text:
    case Field::number: {
      // The key works on a copy, and the results are taken over only when it was done, so a
      // refused key leaves text, cursor and insert mode as they were.
      detail::EditState s{fld->buf, f->pos, f->insert};
      if (detail::edit_key(s, fld->def.picture, key) != detail::EditResult::done) {
        invalid_key();
        return;
      }
      fld->buf = s.buf;
      f->pos = s.pos;
      f->insert = s.insert;
      return;
    }
  }
}

// Handles one key; returns the status that ends the form, or 0.
int form_key(FormBody* f, int key) {
  // A bound key's accepted or escaped is turned into Enter or Esc rather than returned, so it
  // still goes through the checks and hooks below.
  if (const std::optional<int> result = run_bound(KeyTable::forms, key, f)) {
    if (*result == accepted) key = key::enter;
    else if (*result == escaped) key = key::esc;
    else {
      // The bound action may have changed the form, so all of it is repainted, from the edit
      // copies and without reloading the variables.
      fm_redraw(f);
      return 0;
    }
  }
  switch (key) {
    case key::enter:
      return accept(f) ? accepted : 0;
    case key::esc:
      escape(f);
      return escaped;
    case key::down:
    case key::tab:
      move(f, 1);
      return 0;
    case key::up:
    case key::shift_tab:
      move(f, -1);
      return 0;
    case key::f1:
      kit_help_request(current_field(f)->def.help, f->help);
      return 0;
    case key::none:
      return 0;
    default:
      field_key(f, current_field(f), key);
      return 0;
  }
}

// The field under a screen cell (its prompt or its input), -1 when none.
int field_at(FormBody* f, int row, int col) {
  int r = 0, c = 0;
  if (!win_hit(f->win, row, col, r, c)) return -1;
  for (int i = 0; i < static_cast<int>(f->fields.size()); ++i) {
    const Field* fld = f->fields[i].get();
    // An input at column 8 with width 4 takes columns 8 to 11. Where fields overlap, the one added
    // first wins.
    const bool on_input = r == fld->in_row && c >= fld->in_col && c < fld->in_col + fld->width;
    const bool on_prompt = r == fld->def.row && c >= fld->def.col &&
                           c < fld->def.col + detail::text_width(fld->def.prompt);
    if (on_input || on_prompt) return i;
  }
  return -1;
}

// A click moves to its field as Tab would (an invalid field is not left); on
// the current field it does what Space does to a toggle or a pick field.
void form_mouse(FormBody* f, const MouseEvent& e) {
  if (e.kind != MouseEvent::Kind::left) return;
  const int index = field_at(f, e.row, e.col);
  if (index < 0) return;
  if (detail::press_kind(e, f, index) == detail::Press::stray) return;
  if (index != f->current) {
    if (leave_field(f)) enter_field(f, index);
    return;
  }
  Field* fld = current_field(f);
  // A click on the current text or number field does nothing; it does not move the cursor within
  // the text.
  if (fld->kind == Field::toggle || fld->kind == Field::pick) field_key(f, fld, key::space);
}

// A form without fields: only Enter and Esc mean anything.
int run_empty(FormBody* f) {
  // Reads keys only and does not look up bound ones. There is nothing to store, so Enter skips
  // fm_validate.
  for (;;) {
    const int key = key_get();
    if (key == key::enter) return f->status = accepted;
    if (key == key::esc) return f->status = escaped;
  }
}

}  // namespace

int fm_proc(Form* form, int start_field) {
  if (!form) return escaped;
  FormBody* f = body(form);
  detail::CursorKeeper keep;
  fm_load(form);
  fm_redraw(form);
  if (!win_shown(f->win)) win_up(f->win);
  bool showed_line = false;
  if (f->msgline && !win_shown(f->msgline)) {
    win_up(f->msgline);
    // Only a message line shown by this call is taken down at the end.
    showed_line = true;
  }
  // Reset before the first field is entered, so its on-enter hook does not see the result of an
  // earlier run.
  f->status = 0;
  f->insert = false;
  int result = 0;
  if (f->fields.empty()) {
    cur_hide();
    result = run_empty(f);
  } else {
    const int n = static_cast<int>(f->fields.size());
    enter_field(f, start_field >= 0 && start_field < n ? start_field : 0);
    while (result == 0) {
      // Only the current field is redrawn each round; a hook that changes other fields has to
      // redraw them itself.
      detail::draw_field(f, current_field(f));
      detail::show_field_description(f);
      detail::put_field_cursor(f);
      MouseEvent event;
      const int key = input_get(event);
      if (key == key::mouse)
        form_mouse(f, event);
      else
        result = form_key(f, key);
    }
  }
  // Marks the form as not running for fm_current. The status is left, so fm_status still tells the
  // result until the next run.
  f->current = -1;
  if (showed_line) win_dn(f->msgline);
  return result;
}

}  // namespace kit
