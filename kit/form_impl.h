#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kit/form.h"

// The inside of a form, shared by building and drawing (form.cpp) and the
// key loop (form_run.cpp).
namespace kit {

struct Field {
  enum Kind { text, number, toggle, pick } kind = text;
  FieldDef def;
  int width = 1;
  int in_row = 0, in_col = 0;  // the input, inside the form's text area
  std::string buf;             // the edit copy, `width` bytes (text, number, pick)
  int toggle_index = 0;
  ChoiceList* list = nullptr;
  bool ranged = false;
  int lo = 0, hi = 0;
  FieldHook on_enter, on_leave;
  Form* form = nullptr;
};

namespace detail {

struct FormText {
  int row = 0, col = 0;
  std::string text;
  int attr = 0;
};

struct FormBody : Form {
  Window* win = nullptr;
  Border border = Border::none;
  int rows = 0, cols = 0;  // as created, border included
  int attr = 0, input_attr = 7;
  std::vector<std::unique_ptr<Field>> fields;
  std::vector<FormText> texts;
  Window* msgline = nullptr;
  int msg_attr = 0;
  int current = -1, status = 0;
  int pos = 0;  // the cursor within the current field
  bool insert = false;
  ~FormBody() override {
    win_free(msgline);
    win_free(win);
  }
};

inline FormBody* body(Form* f) { return static_cast<FormBody*>(f); }
inline const FormBody* body(const Form* f) { return static_cast<const FormBody*>(f); }

bool field_valid(const Field* fld);
void field_store(Field* fld);
void field_load(Field* fld);
void draw_field(FormBody* f, const Field* fld);
void put_field_cursor(FormBody* f);
void show_field_description(FormBody* f);
// Puts row `row` of the field's choice list into the field's edit copy.
void pick_row(Field* fld, int row);

}  // namespace detail
}  // namespace kit
