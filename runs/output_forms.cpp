// The two questions of out_open.
#include "kit/form.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "texts/messages.h"

namespace textproc {

namespace {

using texts::Group;
using texts::msg;

OutputForms g_forms;

kit::Form* make_form(int row, int col, int rows, int cols) {
  kit::Form* f = kit::fm_create(row, col, rows, cols, 22, kit::Border::single);
  kit::fm_shadow(f, 23);
  kit::fm_msgline(f, 23, 0, 1, 80, 9);
  return f;
}

// The form puts the user's choice in `answer`, so that byte must outlive the form.
kit::Form* make_question(int prompt, std::uint8_t* answer, const char* help, int description) {
  kit::Form* f = make_form(11, 15, 3, 50);
  kit::FieldDef d;
  d.row = 0, d.col = 1;
  d.prompt = msg(Group::field_prompt, prompt);
  d.toggle = answer;
  // Yes gives 1 and No gives 0: open_printer gives up on 0, open_report_file appends on nonzero.
  d.toggle_values[0] = 1;  // Yes
  d.toggle_values[1] = 0;
  d.help = help;
  d.description = msg(Group::description, description);
  kit::fm_field_add(f, d);
  return f;
}

}  // namespace

OutputForms& output_forms() { return g_forms; }

// One static object, so the toggles set up below and the code that reads the answers share the
// same bytes.
OutputAnswers& output_answers() {
  static OutputAnswers answers;
  return answers;
}

// Must run before an out_open that asks a question, since that hands these form pointers to
// fm_run.
void create_output_forms() {
  OutputAnswers& a = output_answers();
  g_forms.file_exists = make_question(12, &a.append_choice, "*APPEND", 15);
  g_forms.printer = make_question(31, &a.printer_ready, "*CONTINUE", 16);
}

}  // namespace textproc
