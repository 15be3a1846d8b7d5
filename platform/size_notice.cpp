/*
 * Measures each translated wording in screen columns and returns the first that fits, so the list
 * must run from longest to shortest.
 */
#include "platform/size_notice.h"

#include "platform/char_width.h"
#include "platform/translate.h"
#include "platform/utf8.h"

namespace platform {
namespace {

int columns_of(std::string_view text) {
  int cells = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const int n = utf8_sequence(text, i, cp);
    // A byte that starts no valid sequence counts as one column and is stepped over alone, so the
    // loop always advances.
    cells += n > 0 ? char_width(cp) : 1;
    i += n > 0 ? static_cast<std::size_t>(n) : 1;
  }
  return cells;
}

}  // namespace

std::string too_small_text(int columns) {
  static constexpr const char* wordings[] = {
      N_("TexMILL needs a terminal of at least 80 x 25 - please enlarge it"),
      N_("TexMILL needs a terminal of at least 80 x 25"),
      N_("TexMILL needs at least 80 x 25"),
      N_("Needs 80 x 25"),
  };
  // A translation counts in columns: its letters may take more bytes.
  for (const char* w : wordings) {
    const std::string said = tr(w);
    if (columns_of(said) <= columns) return said;
  }
  return "80 x 25";
}

}  // namespace platform
