#include "platform/char_width.h"

#include <clocale>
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

}  // namespace

int char_width(char32_t ch) {
  // Below U+0300 every character the screen holds is one column wide.
  if (ch < 0x300) return 1;
  if (ch > 0x10FFFF) return 1;
  const locale_t loc = utf8_locale();
  if (!loc) return 1;
  const locale_t before = uselocale(loc);
  const int w = wcwidth(static_cast<wchar_t>(ch));
  uselocale(before);
  // Unassigned and other characters the tables do not know take one column,
  // as the terminal draws a stand-in for them.
  return w == 0 || w == 2 ? w : 1;
}

}  // namespace platform
