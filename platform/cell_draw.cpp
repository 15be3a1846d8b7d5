/*
 * Packs one glyph with its attributes and colour pair into a cchar_t.
 */
#include "platform/cell_draw.h"

namespace platform {

cchar_t glyph_cchar(const Glyph& glyph, attr_t attrs, short pair) {
  cchar_t cc{};
  if (glyph.kind == Glyph::Kind::line) {
    const chtype acs = NCURSES_ACS(glyph.line);
    const wchar_t text[2] = {static_cast<wchar_t>(acs & A_CHARTEXT), 0};
    // Keeps the ACS entry's A_ALTCHARSET bit, without which 'q' would print as a letter.
    setcchar(&cc, text, attrs | (acs & A_ATTRIBUTES & ~A_COLOR), pair, nullptr);
  } else {
    setcchar(&cc, glyph.text, attrs, pair, nullptr);
  }
  return cc;
}

}  // namespace platform
