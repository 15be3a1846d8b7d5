// Forms: building, loading and storing fields, drawing.
#include <algorithm>

#include "kit/choice_list.h"
#include "kit/field_edit.h"
#include "kit/form_impl.h"
#include "kit/widget_draw.h"

namespace kit {

using detail::body;
using detail::FormBody;

namespace {

// Builds forms and carries each field's value between its bound variable and a private edit copy,
// which is what gets drawn. fm_field_add settles a field's kind, width and input cell and then
// loads it. fm_load refills the copies, fm_redraw paints them, and fm_validate tests each with
// field_valid before field_store writes it back, so bound variables change nowhere else here. Text
// copies stay exactly the field's width in bytes, which is why everything that fills one goes
// through padded. Functions taking a Form* cast it to FormBody, so the pointer must come from
// fm_create.
int field_width(const FieldDef& d) {
  if (d.toggle)
    return std::max<int>({1, static_cast<int>(d.toggle_labels[0].size()),
                          static_cast<int>(d.toggle_labels[1].size())});
  return std::max<int>(1, static_cast<int>(d.picture.size()));
}

// The text in exactly `width` bytes: blanks after it, or cut before the
// first character that does not fit whole (no half UTF-8 sequence).
std::string padded(std::string s, int width) {
  const auto room = static_cast<std::size_t>(width);
  if (s.size() > room) {
    std::size_t end = 0;
    // With width 3 and "abé" (4 bytes), end steps to 1 and 2, then n is 4 and the loop stops,
    // leaving "ab". The size test above means there is text beyond room, so the loop ends before
    // the string does.
    for (std::size_t n; (n = end + char_length(s, end)) <= room;) end = n;
    s.resize(end);
  }
  // Runs after a cut too: dropping a whole character can leave the text short of the width, as
  // "ab" in 3 bytes, which becomes "ab ".
  s.resize(room, ' ');
  return s;
}

// Any negative attribute in the definition means "use the form's"; 0 is a real attribute and is
// kept.
int input_attr(const FormBody* f, const Field* fld) {
  return fld->def.input_attr >= 0 ? fld->def.input_attr : f->input_attr;
}

}  // namespace

namespace {
// FieldDef copies these words into its labels when it is constructed, so a later set_toggle_words
// does not relabel fields already defined.
std::string g_toggle_words[2] = {"Yes", "No"};
}  // namespace

const std::string& toggle_word(int which) { return g_toggle_words[which == 0 ? 0 : 1]; }
void set_toggle_words(const std::string& yes, const std::string& no) {
  // An empty word brings back the English one; it does not keep the word set before.
  g_toggle_words[0] = yes.empty() ? "Yes" : yes;
  g_toggle_words[1] = no.empty() ? "No" : no;
}

namespace detail {

// Only number fields can be invalid. Without a range the text must still parse; with a range of 1
// to 12, "13" parses but is refused.
bool field_valid(const Field* fld) {
  if (fld->kind != Field::number) return true;
  int v = 0;
  if (!parse_number(fld->buf, v)) return false;
  return !fld->ranged || (v >= fld->lo && v <= fld->hi);
}

// Does not check the range itself: call it only after field_valid, as fm_validate does.
void field_store(Field* fld) {
  switch (fld->kind) {
    case Field::text:
    case Field::pick:
      if (fld->def.text) *fld->def.text = rtrimmed(fld->buf);
      break;
    case Field::number: {
      int v = 0;
      if (parse_number(fld->buf, v)) fld->def.number.set(v);
      break;
    }
    case Field::toggle:
      // Writes one of the two toggle values even if the user changed nothing. With the default
      // values {1, 0}, a variable holding 5 loads as label 0 and is stored back as 1.
      fld->def.toggle.set(fld->def.toggle_values[fld->toggle_index]);
      break;
  }
}

// Overwrites the edit copy, dropping unsaved edits. For a pick field only the text is loaded; the
// list's current row is not moved to match.
void field_load(Field* fld) {
  switch (fld->kind) {
    case Field::text:
    case Field::pick:
      fld->buf = padded(fld->def.text ? *fld->def.text : std::string(), fld->width);
      break;
    case Field::number:
      fld->buf = padded(std::to_string(fld->def.number.get()), fld->width);
      break;
    case Field::toggle:
      fld->toggle_index = fld->def.toggle.get() == fld->def.toggle_values[1] ? 1 : 0;
      break;
  }
}

// A masked field: one '*' per character up to the last one entered (inner
// blanks too, so their places do not show), blanks after it.
std::string masked(const std::string& buf) {
  // "a b  " gives "***  ": the inner blank counts and the trailing ones do not. An all-blank field
  // finds no last character and shows no stars.
  const std::size_t last = buf.find_last_not_of(' ');
  const std::size_t used = last == std::string::npos ? 0 : last + 1;
  std::string out;
  for (std::size_t i = 0; i < used; ++i)
    if ((static_cast<unsigned char>(buf[i]) & 0xC0) != 0x80) out += '*';  // UTF-8: per character
  // Stars can be fewer than bytes, so the result is padded back to the buffer's length: "aé " is 4
  // bytes and becomes two stars and two blanks.
  return padded(out, int(buf.size()));
}

// Masking applies to the drawn text only; the edit copy keeps the real characters.
void draw_field(FormBody* f, const Field* fld) {
  const int attr = input_attr(f, fld);
  if (fld->kind == Field::toggle)
    put_field_text(f->win, fld->in_row, fld->in_col, fld->def.toggle_labels[fld->toggle_index], fld->width,
                   attr);
  else
    put_field_text(f->win, fld->in_row, fld->in_col, fld->def.masked ? masked(fld->buf) : fld->buf,
                   fld->width, attr);
}

void put_field_cursor(FormBody* f) {
  if (f->current < 0) return;
  const Field* fld = f->fields[f->current].get();
  const int edge = border_width(f->border);
  // The cursor stands on the character at the byte position: count the cells before it.
  const int pos = fld->kind == Field::text || fld->kind == Field::number
                      ? text_width(std::string_view(fld->buf).substr(0, static_cast<std::size_t>(f->pos)))
                      : 0;
  // in_row and in_col count from inside the border, so the border width is added to the window's
  // corner. Toggle and pick fields keep the cursor on their first cell.
  cur_set(win_row(f->win) + edge + fld->in_row, win_col(f->win) + edge + fld->in_col + pos);
}

void show_field_description(FormBody* f) {
  if (!f->msgline || !(f->options & opt_msgline)) return;
  // Cleared before the text is written, so a shorter or empty description leaves nothing of the
  // previous one.
  win_clear(f->msgline);
  if (f->current >= 0)
    put_text(f->msgline, 0, 0, f->fields[f->current]->def.description, f->msg_attr);
}

void pick_row(Field* fld, int row) {
  if (!fld->list) return;
  cl_set_current(fld->list, row);
  // The text is read back from the list's own current row, not looked up by `row`, so copy and
  // list agree even when a caller steps past either end.
  fld->buf = padded(cl_get(fld->list), fld->width);
}

}  // namespace detail

void Form::take_down() { fm_dn(this); }

Form* fm_create(int row, int col, int nrows, int ncols, int attr, Border border) {
  auto* f = new FormBody;
  f->attr = attr;
  f->border = border;
  f->rows = nrows;
  f->cols = ncols;
  // The general help keyword, used on F1 when the field's own keyword leads nowhere. The leading
  // "*" makes find_help look it up as a topic.
  f->help = "*DATA HELP";
  f->win = win_create(row, col, nrows, ncols, attr, border);
  return f;
}

Field* fm_field_add(Form* f, FieldDef def) {
  if (!f) return nullptr;
  auto fld = std::make_unique<Field>();
  // A toggle binding wins over a number one, and a field with neither is text. Pick fields start
  // as text here and change kind in fm_choices.
  fld->kind = def.toggle ? Field::toggle : def.number ? Field::number : Field::text;
  fld->width = field_width(def);
  fld->in_row = def.input_below ? def.row + 1 : def.row;
  // A prompt 6 cells wide at column 2 puts the input at column 8. This and the width must be
  // worked out before def is moved away below.
  fld->in_col = def.input_below ? def.col : def.col + detail::text_width(def.prompt);
  fld->def = std::move(def);
  fld->form = f;
  detail::field_load(fld.get());
  body(f)->fields.push_back(std::move(fld));
  // The form owns the field. The pointer stays valid while more fields are added, since the vector
  // holds unique_ptrs and the Field itself does not move.
  return body(f)->fields.back().get();
}

Field* fm_field(Form* f, int index) {
  if (!f || index < 0 || index >= fm_field_count(f)) return nullptr;
  return body(f)->fields[index].get();
}

int fm_field_count(const Form* f) { return f ? static_cast<int>(body(f)->fields.size()) : 0; }
int fm_current(const Form* f) { return f ? body(f)->current : -1; }
int fm_status(const Form* f) { return f ? body(f)->status : 0; }

// The form's destructor does not free the list, so the list must outlive its use by the field. The
// field keeps its text binding, which loading and storing still use.
void fm_choices(Field* fld, ChoiceList* list) {
  if (!fld) return;
  fld->kind = Field::pick;
  fld->list = list;
}

void fld_range(Field* fld, int lo, int hi) {
  if (!fld) return;
  fld->ranged = true;
  fld->lo = lo;
  fld->hi = hi;
}

void fld_hooks(Field* fld, FieldHook on_enter, FieldHook on_leave) {
  if (!fld) return;
  fld->on_enter = std::move(on_enter);
  fld->on_leave = std::move(on_leave);
}

// For a masked field this returns the real text, not the stars.
std::string fld_text(const Field* fld) {
  if (!fld) return {};
  if (fld->kind == Field::toggle) return fld->def.toggle_labels[fld->toggle_index];
  return detail::rtrimmed(fld->buf);
}

void fm_text(Form* f, int row, int col, std::string_view text, int attr) {
  if (f) body(f)->texts.push_back({row, col, std::string(text), attr});
}

void fm_shadow(Form* f, int attr) { if (f) win_shadow(body(f)->win, attr); }

void fm_msgline(Form* f, int row, int col, int nrows, int ncols, int attr) {
  if (!f) return;
  FormBody* b = body(f);
  if (b->msgline)
    win_place(b->msgline, row, col, nrows, ncols);
  else
    b->msgline = win_create(row, col, nrows, ncols, attr, Border::none);
  b->msg_attr = attr;
}

void fm_move(Form* f, int row, int col) {
  if (!f) return;
  FormBody* b = body(f);
  // A form on screen is silently left where it is. The size given at creation is passed again, so
  // only the place changes.
  if (!win_shown(b->win)) win_place(b->win, row, col, b->rows, b->cols);
}

void fm_load(Form* f) {
  if (!f) return;
  for (auto& fld : body(f)->fields) detail::field_load(fld.get());
}

void fm_redraw(Form* f) {
  if (!f) return;
  FormBody* b = body(f);
  // Fixed texts go first, then prompts and inputs, so a field drawn over a text wins.
  win_clear(b->win);
  for (const detail::FormText& t : b->texts) detail::put_text(b->win, t.row, t.col, t.text, t.attr);
  for (const auto& fld : b->fields) {
    const int attr = fld->def.prompt_attr >= 0 ? fld->def.prompt_attr : b->attr;
    detail::put_text(b->win, fld->def.row, fld->def.col, fld->def.prompt, attr);
    detail::draw_field(b, fld.get());
  }
}

void fm_wipe(Form* f) {
  if (!f) return;
  // Writing through a volatile pointer keeps the compiler from dropping stores that nothing reads.
  // The length stays the same, so the copy still fills the field's width; bound variables and the
  // screen are not touched.
  for (auto& fld : body(f)->fields)
    for (char& c : fld->buf) *static_cast<volatile char*>(&c) = ' ';
}

void fm_up(Form* f) {
  if (!f) return;
  // Loaded and painted before the window goes up, so it appears with its contents in place.
  fm_load(f);
  fm_redraw(f);
  win_up(body(f)->win);
}

void fm_dn(Form* f) {
  if (f) win_dn(body(f)->win);
}

// Does not stop at the first invalid field: with the second of three invalid, the first and third
// are still stored and the result is 0.
int fm_validate(Form* f) {
  if (!f) return 0;
  int all = 1;
  for (auto& fld : body(f)->fields) {
    if (detail::field_valid(fld.get()))
      detail::field_store(fld.get());
    else
      all = 0;
  }
  return all;
}

int fm_run(Form* f) {
  // No form counts as escaped, so a caller that acts only on accepted does nothing.
  if (!f) return escaped;
  fm_up(f);
  const int result = fm_proc(f);
  fm_dn(f);
  return result;
}

}  // namespace kit
