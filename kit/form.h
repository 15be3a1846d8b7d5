#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kit/widget.h"
#include "kit/window.h"

// Data-entry forms.
//
// A field edits a copy of its variable (loaded by fm_proc / fm_load); the
// variable changes only when the form stores it: on acceptance (Enter), by
// fm_validate, never on Esc.
//
// Keys while a form runs (fm_proc):
// - Left, Right, Home, End move in the field; Backspace deletes before the
//   cursor, Del at it; Ins switches overtype (the start) and insert. A typed
//   character must fit the picture at the cursor, else the kit beeps
//   (snd_beep(1)); in insert mode a field whose last position is used
//   refuses further characters.
// - Down, Tab: next field; Up, Shift-Tab: previous one (wrapping). A field
//   whose value is invalid (a number outside its range or not a number) is
//   not left: beep, the cursor stays.
// - Enter accepts: the current field is checked, its on-leave hook runs,
//   then every field is stored (fm_validate); a field that is still invalid
//   gets the cursor and the form goes on. Esc ends at once, storing nothing
//   (the current field's on-leave hook still runs; it can see fm_status()).
// - Toggle fields: Space, Left and Right switch between the two labels.
// - Pick fields: Space or F4 opens the field's choice list at the list's own
//   place; Enter there puts the row's text into the field, Esc leaves field
//   and list as they were. Left/Right step to the previous/next row without
//   opening the list. Typing is refused.
// - Keys bound in KeyTable::forms run with the form as the running object;
//   a result accepted acts as Enter, escaped as Esc; other results go on.
// - F1 asks for help (kit_help_request) with the field's keyword and the
//   form's general keyword.
// - The current field's description stands on the form's message line.
namespace kit {

struct ChoiceList;
struct Form;
struct Field;

// A handle on an integer variable of any of the widths the program keeps.
struct IntRef {
  IntRef() = default;
  IntRef(std::int16_t* p) : i16(p) {}
  IntRef(std::uint8_t* p) : u8(p) {}
  IntRef(int* p) : i(p) {}
  explicit operator bool() const { return i16 || u8 || i; }
  int get() const { return i16 ? *i16 : u8 ? *u8 : i ? *i : 0; }
  void set(int v) const {
    if (i16) *i16 = static_cast<std::int16_t>(v);
    if (u8) *u8 = static_cast<std::uint8_t>(v);
    if (i) *i = v;
  }
  std::int16_t* i16 = nullptr;
  std::uint8_t* u8 = nullptr;
  int* i = nullptr;
};

// What a field is. Give exactly one binding: text, number, or toggle; a pick
// field gives text and gets its list through fm_choices.
// The words a toggle shows unless its field names others ("Yes", "No"
// until the program says them in its language).
const std::string& toggle_word(int which);
void set_toggle_words(const std::string& yes, const std::string& no);

struct FieldDef {
  int row = 0, col = 1;        // the prompt, inside the form's text area
  std::string prompt;          // program text; may be empty
  bool input_below = false;    // input on the row below the prompt, same column
                               // (default: directly after the prompt)
  // One character per position: 'X' any printable character, '9' a digit,
  // blank or sign, 'Z' any character. Its length is the field's length (the
  // most a text field stores); toggles need none.
  std::string picture;
  std::string* text = nullptr;  // text field (stored without trailing blanks)
  IntRef number;                // 16-bit number field ("9" pictures)
  IntRef toggle;                // two-way toggle
  std::string toggle_labels[2] = {toggle_word(0), toggle_word(1)};
  int toggle_values[2] = {1, 0};  // a value other than toggle_values[1] shows label 0
  std::string description;      // for the message line
  std::string help;             // the field's help keyword
  bool masked = false;          // a secret: each character entered shows as '*'
  int input_attr = -1;          // -1: the form's input attribute
  int prompt_attr = -1;         // -1: the form's attribute
};

struct Form : Widget {
  void take_down() override;
};

// A hidden form; position and size count the border; -1 centres.
Form* fm_create(int row, int col, int rows, int cols, int attr, Border border);
// Fields are numbered from 0 in the order they are added; the cursor visits
// them in that order.
Field* fm_field_add(Form* f, FieldDef def);
Field* fm_field(Form* f, int index);
int fm_field_count(const Form* f);
int fm_current(const Form* f);  // the field the cursor is in; -1 while not running
// 0 while the form runs; accepted or escaped while it is ending (the hooks
// that run then can tell which).
int fm_status(const Form* f);

// Makes a field a pick field filled from a choice list.
void fm_choices(Field* fld, ChoiceList* list);
// Allowed range of a number field (inclusive); outside it the form refuses.
void fld_range(Field* fld, int lo, int hi);
// Called with the form when the cursor enters / leaves the field. An
// on-leave result 0 keeps the cursor in the field (not on Esc); others let it go.
using FieldHook = std::function<int(Form*)>;
void fld_hooks(Field* fld, FieldHook on_enter, FieldHook on_leave);
// The text the field shows now (its edit copy, without trailing blanks);
// for a toggle its label.
std::string fld_text(const Field* fld);

// Form settings.
void fm_text(Form* f, int row, int col, std::string_view text, int attr);  // fixed text
void fm_shadow(Form* f, int attr);
void fm_msgline(Form* f, int row, int col, int rows, int cols, int attr);
void fm_move(Form* f, int row, int col);  // a hidden form only

// Shows the form with its fields loaded from their variables / takes it down.
void fm_up(Form* f);
void fm_dn(Form* f);
// Reloads every field's edit copy from its variable.
void fm_load(Form* f);
// Overwrites every field's edit copy with blanks in place (st_wipe for the
// form's own copy of a secret).
void fm_wipe(Form* f);
// Redraws texts, prompts and the fields' edit copies.
void fm_redraw(Form* f);
// Loads the fields from their variables, then edits (showing the form if
// it is hidden) until accepted or escaped; the form stays up. Returns
// accepted or escaped.
int fm_proc(Form* f, int start_field = 0);
// fm_up + fm_proc + fm_dn.
int fm_run(Form* f);
// Checks fields 0..last and stores each valid one in its variable. Returns
// 1 when all were valid, 0 when one was not (that one is not stored).
int fm_validate(Form* f);

}  // namespace kit
