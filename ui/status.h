#pragma once
#include <string_view>

// The status line, the numbered error window, notices, the page pause,
// the lock-key indicators and the clock on the top row.
namespace ui {

// Set while a run works: the clock on the top row stands still.
inline int run_active = 0;

// Status-line modes: each shows its line of the status-line group and sets
// the help context of the screen it belongs to.
enum StatusMode : int {
  status_off = 0,        // the line blank, no help context
  status_menus = 1,
  status_file_list = 2,
  status_forms = 3,
  status_close = 4,      // selection view, about and settings screens
  status_working = 6,    // a run is going
  status_question = 7,   // Yes/No questions
  status_viewer = 8,
  status_results = 9,
};

// Error numbers: error n shows message n-1 of the error-message group.
enum ErrorNumber : int {
  error_no_directory = 1,      // output or report directory cannot be made current
  error_pattern_directory = 2, // the file pattern names a directory
  error_pattern_empty = 3,     // the file pattern has no name and no extension
  error_pattern_drive = 4,     // the file pattern names a drive
  error_config_file = 5,       // texmill.cfg cannot be read or written
  error_input_file = 6,        // a run's input cannot be opened or read
  error_output_file = 7,       // a run's output cannot be written or put in place
  error_report_open = 8,       // the report file or the printer cannot be opened
  error_out_of_memory = 9,     // memory ran out outside a run: what was being done ends
  error_empty_search = 10,     // MUTA with an empty or blank search text
  error_nothing_listed = 11,   // no subdirectories and no matching files
  error_no_room = 12,          // too little disk space for a run, or memory for the viewer
  error_report_write = 13,     // the report destination failed
};

int show_status(int mode);     // a StatusMode; sets help_context
int show_error(int n);         // error number n shows error message n-1; waits for a key
// The error window with `text`, the error beep and the key the user gave;
// the window is still up. Shared with the critical-error handler.
int error_window_key(std::string_view text);
// show_error with `name` (the file or device at fault) in the bottom border.
int show_error_naming(int n, std::string_view name);
int show_notice(int n);        // description message 41+n for about two seconds
int page_pause();
void error_beep();             // the error tone, unless the sound is off
void refresh_lock_indicators();
int clock_hook(int phase);
void blank_clock_area();       // eight blanks at row 0, column 72, attribute 33

}  // namespace ui
