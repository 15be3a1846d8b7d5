// The forms the runs ask before they start, made once at start-up.
#include "runs/run_forms.h"

#include "engines/pattern.h"
#include "kit/form.h"
#include "runs/run.h"
#include "texts/messages.h"

namespace textproc {

namespace {

using texts::Group;
using texts::msg;

constexpr int form_attr = 22;
constexpr int shadow_attr = 23;
const std::string any44(textproc::search_field, 'Z');

RunForms g_forms;

kit::Form* make_form(int row, int col, int rows, int cols) {
  kit::Form* f = kit::fm_create(row, col, rows, cols, form_attr, kit::Border::single);
  kit::fm_shadow(f, shadow_attr);
  kit::fm_msgline(f, 23, 0, 1, 80, 9);
  return f;
}

// `prompt` and `description` are message numbers, not texts. The field keeps the pointer `var`, so
// the string must outlive the form. The caller adds the definition itself and can still change it
// first, as the MUTA and password forms do.
kit::FieldDef text_field(int row, int col, int prompt, std::string* var, const std::string& picture,
                         const char* help, int description) {
  kit::FieldDef d;
  d.row = row, d.col = col;
  d.prompt = msg(Group::field_prompt, prompt);
  d.picture = picture;
  d.text = var;
  d.help = help;
  d.description = msg(Group::description, description);
  return d;
}

// Yes or No of the tenth message group, without the blank that pads it in the boxes.
std::string choice_word(int n) {
  std::string word = msg(Group::further, n);
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word;
}

// The first label stands for 1 and the second for 0: with "AND" and "OR", choosing AND stores 1 in
// `*var`, which engine_params reads as true. A negative `description` leaves that text unset.
kit::FieldDef toggle_field(int row, int col, int prompt, std::uint8_t* var, const std::string& first,
                           const std::string& second, const char* help, int description) {
  kit::FieldDef d;
  d.row = row, d.col = col;
  d.prompt = msg(Group::field_prompt, prompt);
  d.toggle = var;
  d.toggle_labels[0] = first;
  d.toggle_labels[1] = second;
  d.toggle_values[0] = 1;
  d.toggle_values[1] = 0;
  d.help = help;
  if (description >= 0) d.description = msg(Group::description, description);
  return d;
}

// Each input sits below its prompt, so the second field starts at row 3. A blank search text is
// refused in ask_muta, which brings the form back.
kit::Form* make_muta_form() {
  RunAnswers& a = run_answers();
  kit::Form* f = make_form(8, 6, 7, 55);
  kit::FieldDef search = text_field(0, 1, 10, &a.search_text, any44, "*ORGTXT", 4);
  search.input_below = true;
  kit::FieldDef replace = text_field(3, 1, 11, &a.replace_text, any44, "*REPTXT", 4);
  replace.input_below = true;
  kit::fm_field_add(f, search);
  kit::fm_field_add(f, replace);
  return f;
}

// The length is added first because ask_truncate fetches field 0 and limits it to 1 up to the line
// length before each showing.
kit::Form* make_truncate_form() {
  RunAnswers& a = run_answers();
  kit::Form* f = make_form(10, 33, 7, 32);
  kit::FieldDef length;
  length.row = 0, length.col = 1;
  length.prompt = msg(Group::field_prompt, 15);
  length.picture = "999";
  length.number = &a.trunc_length;
  length.help = "*MAXLEN";
  length.description = msg(Group::description, 70);
  kit::fm_field_add(f, length);
  kit::fm_field_add(f, toggle_field(1, 1, 17, &a.trunc_fill, choice_word(32), choice_word(33), "*FILL", 71));
  kit::fm_field_add(f, text_field(2, 1, 16, &a.trunc_fill_char, "X", "*FILLCHAR", 72));
  kit::fm_text(f, 4, 1, msg(Group::notice, 15), form_attr);
  return f;
}

kit::Form* make_fgrep_form() {
  RunAnswers& a = run_answers();
  kit::Form* f = make_form(7, 6, 9, 57);
  kit::fm_field_add(f, text_field(0, 1, 7, &a.fgrep_text1, any44, "*SEARCH", 5));
  kit::fm_field_add(f, toggle_field(1, 10, 32, &a.fgrep_op1, "AND", "OR", "", 5));
  kit::fm_field_add(f, text_field(2, 1, 8, &a.fgrep_text2, any44, "*SEARCH", 5));
  kit::fm_field_add(f, toggle_field(3, 10, 32, &a.fgrep_op2, "AND", "OR", "", 5));
  kit::fm_field_add(f, text_field(4, 1, 9, &a.fgrep_text3, any44, "*SEARCH", 5));
  // With AND, OR and "(1 2) 3" the answers are 1, 0 and 1, and the labels read as (text 1 AND text
  // 2) OR text 3.
  kit::fm_field_add(f, toggle_field(6, 10, 33, &a.fgrep_group, "(1 2) 3", "1 (2 3)", "", 5));
  return f;
}

// Row 12, column 30 is also written in ask_password, which moves the form to row 13 for UNSCRAMBLE
// and back; change both together.
kit::Form* make_password_form() {
  RunAnswers& a = run_answers();
  kit::Form* f = make_form(12, 30, 3, 23);
  kit::FieldDef field = text_field(0, 1, 34, &a.password, std::string(8, 'Z'), "*PASSWORD", 75);
  field.masked = true;  // not for a look over the shoulder
  kit::fm_field_add(f, field);
  return f;
}

}  // namespace

RunForms& run_forms() { return g_forms; }

// One object built at first use, whose address never changes; the form fields point into it.
RunAnswers& run_answers() {
  static RunAnswers answers;
  return answers;
}

// Has to run before the first question: until then the pointers in run_forms() are null.
void create_run_forms() {
  g_forms.muta = make_muta_form();
  g_forms.truncate = make_truncate_form();
  g_forms.fgrep = make_fgrep_form();
  g_forms.password = make_password_form();
}

}  // namespace textproc
