#pragma once
#include <string_view>

// The driver's pieces of screen: the progress window and the message window.
namespace textproc {

constexpr int bar_cells = 60;
constexpr unsigned char bar_char = 178;

// Row 0 of the progress window: the file name; row 2: the empty bar.
void show_file_start(std::string_view name);
void draw_empty_bar();
// Row 1: the label, ": ", i and n right-aligned in 3 columns (more when larger).
void show_counter(int i, int n);
// The message window with `text` centred on its row 0 (a pause or "Ready...").
void show_message(std::string_view text);
void hide_message();
// The lock-key indicators are drawn afresh at the next poll (a run starts,
// a pause drew over the top row).
void forget_lock_indicators();

}  // namespace textproc
