#include "platform/size_notice.h"

namespace platform {

std::string_view too_small_text(int columns) {
  static constexpr std::string_view wordings[] = {
      "TexMILL needs a terminal of at least 80 x 25 - please enlarge it",
      "TexMILL needs a terminal of at least 80 x 25",
      "TexMILL needs at least 80 x 25",
      "Needs 80 x 25",
  };
  for (std::string_view w : wordings)
    if (static_cast<int>(w.size()) <= columns) return w;
  return "80 x 25";
}

}  // namespace platform
