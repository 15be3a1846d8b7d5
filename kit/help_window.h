#pragma once
#include <string>

// The kit's help window: F1 in a menu, form or choice list shows the topic
// of the current item, field or list from the installed help text.
//
// Finding what to show for a request (keyword, general keyword):
// 1. help text installed, keyword begins with "*" and mf_kwdset finds it:
//    the topic, in scrolling mode;
// 2. else a keyword that does not begin with "*" is itself the help: its
//    text, wrapped at the window width, in plain mode;
// 3. else the same for the general keyword (which has no general one);
// 4. else "No help available", in plain mode.
//
// Keys while help is shown:
// - Up/Down move the cursor a line, scrolling at the window's top and
//   bottom rows; PgUp/PgDn scroll by the window height less one line;
//   Left/Right move a column, shifting the view for lines wider than the
//   window; Home/End go to the left/right end of the lines, and pressed
//   again at once, to the first/last line. In plain mode these keys beep.
// - Enter, Esc: leave; the message line and the window go (a window that
//   was already shown stays), the cursor comes back.
// - F1: the request's general topic (beep when there is none).
// - Alt-F1: swaps the window between its place and the zoom area.
// - Keys bound in KeyTable::help run with the help window as the running
//   object; accepted or escaped ends help, other results go on (the window
//   is repainted). Any other key beeps.
// The message line (the bottom row, entry 7) reads `help_scroll_hint`
// until the first key, then `help_exit_hint`; plain mode shows the second at once.
namespace kit {

struct MemFile;
struct Window;

inline constexpr const char* help_none_text = "No help available";
inline constexpr const char* help_scroll_hint = "Use cursor pad keys to scroll through help text";
inline constexpr const char* help_exit_hint =
    "Press the <ENTER> key or <ESC> key to exit help and continue";

// The help window, made on first use in its default place: the six rows
// above the bottom row, full width, single border, contents in entry 5.
// Place it, title it, give it scroll bars (without the automatic flag: help
// sets their range and thumb itself) and a shadow with the window calls.
Window* help_window();
// The zoom area of Alt-F1 (default: every row above the bottom row).
void scr_region(int row, int col, int rows, int cols);

// The help text, installed for the rest of the run (the kit owns it; an
// earlier one is freed). Null: none.
void help_text_install(MemFile* mf);
MemFile* help_text();

// The help window's own texts in another language (each "" keeps English).
void help_texts(const std::string& none, const std::string& scroll_hint, const std::string& exit_hint);

// Shows help for a request and runs its keys until Enter or Esc.
void help_show(const std::string& keyword, const std::string& general_keyword);
// Makes help_show the kit's F1 handler (kit_help_hook).
void help_install();

}  // namespace kit
