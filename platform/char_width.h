#pragma once

// How many terminal columns a character takes: 0 for a combining mark (it
// joins the character before it), 2 for a wide one (CJK, most emoji), else 1.
// The same for every locale, so the screen's layout does not depend on the
// user's environment; the widths are those of the C library's UTF-8 tables,
// which the terminal backend also uses.
namespace platform {

int char_width(char32_t ch);

}  // namespace platform
