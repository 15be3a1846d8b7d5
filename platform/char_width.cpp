#include "platform/char_width.h"

#include <array>
#include <clocale>
#include <cstdint>
#include <initializer_list>
#include <cwchar>
#include <locale.h>

namespace platform {
namespace {

// The C library's widths live in its UTF-8 locale data; a private locale
// object asks them without touching the program's own locale.
locale_t utf8_locale() {
  static const locale_t loc = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
      if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0))) return l;
    return static_cast<locale_t>(0);
  }();
  return loc;
}

int width_from_tables(char32_t ch) {
  const locale_t loc = utf8_locale();
  if (!loc) return 1;
  const locale_t before = uselocale(loc);
  const int w = wcwidth(static_cast<wchar_t>(ch));
  uselocale(before);
  // Unassigned and other characters the tables do not know take one column,
  // as the terminal draws a stand-in for them.
  return w == 0 || w == 2 ? w : 1;
}

}  // namespace

int char_width(char32_t ch) {
  // Below U+0300 every character the screen holds is one column wide.
  if (ch < 0x300) return 1;
  if (ch > 0x10FFFF) return 1;
  if (ch > 0xFFFF) return width_from_tables(ch);
  // Every redraw asks for the box lines and the text on show: the BMP's
  // answers are kept (-1: not asked yet).
  static std::array<std::int8_t, 0x10000> known = [] {
    std::array<std::int8_t, 0x10000> a;
    a.fill(-1);
    return a;
  }();
  std::int8_t& w = known[ch];
  if (w < 0) w = static_cast<std::int8_t>(width_from_tables(ch));
  return w;
}

}  // namespace platform
