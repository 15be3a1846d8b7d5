#pragma once
// A glyph (cell_output.h) as the ncursesw character that draws it.
#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cell_output.h"

namespace platform {

// Text as it is (a wide character with its marks); line drawing as the
// terminal's alternate character, or ncurses' ASCII look-alike where the
// terminal has none.
cchar_t glyph_cchar(const Glyph& glyph, attr_t attrs, short pair);

}  // namespace platform
