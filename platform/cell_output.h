#pragma once
#include <cwchar>
#include <vector>

#include "platform/cell.h"

// How the cells of a row reach the terminal, for the terminal's character
// set. In a UTF-8 locale a character goes out as it is (a wide one over two
// columns, with its combining marks); otherwise the box lines become the
// terminal's own line drawing (the VT100 alternate characters that ncurses
// calls ACS) and any other character the locale cannot show a plain stand-in
// ('?'), so nothing reaches the terminal as garbage.
namespace platform {

struct Glyph {
  enum class Kind { text, line, covered };
  Kind kind = Kind::text;
  wchar_t text[1 + max_marks + 1] = {L' '};  // text: the character, its marks, a 0
  char line = 0;   // line: the VT100 line-drawing letter ('q' for a horizontal line)
  int width = 1;   // text: the columns it takes (2 for a wide character)
  bool operator==(const Glyph&) const = default;
};

// True when the program's locale (LC_CTYPE) encodes UTF-8.
bool locale_is_utf8();

// The glyphs of one row: one per cell. A wide character's second cell is
// `covered` where the first is drawn two columns wide.
std::vector<Glyph> row_glyphs(const Cell* row, int ncols, bool utf8_terminal);

// The plain stand-in and line-drawing letter of a character, for a terminal
// that is not UTF-8: 0 for either where it has none.
char line_drawing_letter(char32_t ch);
char plain_stand_in(char32_t ch);
// The ASCII look of a line-drawing letter, where the terminal has no line drawing.
char line_drawing_ascii(char letter);

}  // namespace platform
