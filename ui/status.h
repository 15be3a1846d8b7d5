#pragma once
#include <string_view>

// The status line, the numbered error window, notices, the page pause,
// the lock-key indicators and the clock on the top row.
namespace ui {

// Set while a run works: the clock on the top row stands still.
inline int run_active = 0;

int show_status(int mode);     // modes 1..9; sets help_context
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
