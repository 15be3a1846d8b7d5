// The seven yes/no settings, each changed through a two-choice box beside
// its item, and the output destination items.
#include <cstdint>

#include "config/config.h"
#include "config/settings.h"
#include "kit/screen.h"
#include "settings/settings_forms.h"
#include "settings/settings_items.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/popups.h"

namespace settings {
namespace {

// One row describes one setting's box. The pointer to member lets run_box and store_choice serve
// every setting without a case for each.
struct BoxRow {
  std::int16_t Settings::*setting;
  int row;
  int first_label, second_label;  // in the tenth message group
  int second_letter;              // where the label marks none
  int first_description, second_description;
  const char* help;
  bool applies_sound;
};

// The choose_ functions below pick rows by position, so a row inserted or moved here needs their
// indices changed too. Rows with labels 30 and 31 fall back to letter position 1 for the second
// choice, those with 32 and 33 to position 0.
const BoxRow box_rows[] = {
    {&Settings::caseflag, 3, 30, 31, 1, 22, 23, "*CASE2", false},
    {&Settings::extentionflag, 8, 32, 33, 0, 29, 30, "*USE EXTENSION2", false},
    {&Settings::dirflag, 9, 32, 33, 0, 27, 28, "*USE DIRECTORY2", false},
    {&Settings::immselflag, 12, 30, 31, 1, 34, 35, "*IMMEDIATE2", false},
    {&Settings::embspaceflag, 13, 32, 33, 0, 39, 40, "*EMB_SPC2", false},
    {&Settings::date_time, 14, 32, 33, 0, 64, 65, "*TIME_SET2", false},
    {&Settings::sound, 15, 30, 31, 1, 68, 69, "*SOUND2", true},
};

// The box's action receives only the chosen item, so this tells store_choice which setting to
// write. run_box sets it before opening the box; it points into the constant table and so never
// dangles.
const BoxRow* current_box = nullptr;

// The item number itself becomes the setting's value, and end_menu is returned to close the box.
int store_choice(int chosen_item) {
  current().*(current_box->setting) = static_cast<std::int16_t>(chosen_item);
  // apply_sound takes no argument, so the new value has to be stored before the call.
  if (current_box->applies_sound) apply_sound();
  return kit::end_menu;
}

int run_box(int index) {
  const BoxRow& b = box_rows[index];
  current_box = &b;
  ui::TwoChoiceBox box;
  box.action = store_choice;
  box.row = b.row;
  box.first_letter = texts::quick_letter_or(texts::Group::further, b.first_label, 0);
  box.second_letter = texts::quick_letter_or(texts::Group::further, b.second_label, b.second_letter);
  box.first_label = texts::msg(texts::Group::further, b.first_label);
  box.second_label = texts::msg(texts::Group::further, b.second_label);
  box.help_keyword = b.help;
  // The address of the same field that store_choice writes, so the starting item and the stored
  // choice use one numbering.
  box.start_item = &(current().*(b.setting));
  box.first_description = b.first_description;
  box.second_description = b.second_description;
  ui::two_choice_box(box);
  return 0;
}

// The codes are 1 for the screen, 2 for the file and 3 for the printer; with 2 and 3 a run also
// writes its report to out_stream. The mark is moved before the menu is redrawn, so the redraw can
// show it.
int choose_output(int scrfilprt) {
  ui::set_output_mark(scrfilprt);
  ui::redraw_output_menu();
  current().scrfilprt = static_cast<std::int16_t>(scrfilprt);
  return 0;
}

}  // namespace

// The number is the setting's position in box_rows, counted from 0.
int choose_case() { return run_box(0); }
int choose_use_extension() { return run_box(1); }
int choose_use_directory() { return run_box(2); }
int choose_immediate() { return run_box(3); }
int choose_embedded_spaces() { return run_box(4); }
int choose_keep_time() { return run_box(5); }
int choose_sound() { return run_box(6); }

int output_to_screen() { return choose_output(1); }
int output_to_printer() { return choose_output(3); }
// Esc in the output-file form (or in its create-directory question) keeps
// the destination as it was.
int output_to_file() { return ask_output_file() == kit::escaped ? 0 : choose_output(2); }

}  // namespace settings
