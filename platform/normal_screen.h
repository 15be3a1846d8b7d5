#pragma once
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "platform/cell.h"

// Painting on the user's own screen after the program has left the
// alternate screen (goodbye window, fatal line, shell window). Uses the
// terminfo strings of the terminal that ncurses set up (cup, setaf, setab,
// bold, rev, sgr0, cnorm) through tputs, so it works wherever ncurses did.
namespace platform {

// term_rows x term_cols is the size of the user's terminal: what lies beyond
// it is not painted (the terminal would wrap it onto the next line), and the
// cursor goes no lower than its last row.
void paint_on_normal_screen(std::FILE* out, const std::vector<Cell>& cells,
                            const std::vector<Region>& keep, int cursor_row, int cursor_col,
                            bool monochrome, int term_rows = screen_rows,
                            int term_cols = screen_cols);

// Clears the user's screen (terminfo "clear"), scroll-back untouched.
void clear_normal_screen(std::FILE* out);

// The named terminfo strings, padding worked out, one after the other in buf.
std::size_t terminfo_bytes(std::initializer_list<const char*> names, char* buf, std::size_t size);

}  // namespace platform
