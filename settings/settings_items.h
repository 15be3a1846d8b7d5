#pragma once

// The actions of the settings and output pull-downs that change single settings.
namespace settings {

int choose_case();
int choose_use_extension();
int choose_use_directory();
int choose_immediate();
int choose_embedded_spaces();
int choose_keep_time();
int choose_sound();

int edit_wild_character();
int edit_tab_width();
int edit_extension();
int edit_directory();
int edit_line_length();
int edit_print_setup();

int output_to_screen();
int output_to_file();
int output_to_printer();

}  // namespace settings
