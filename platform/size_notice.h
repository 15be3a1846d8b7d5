#pragma once
#include <string_view>

namespace platform {

// The line shown instead of the screen while the terminal is smaller than
// 80 x 25: the longest wording that fits `columns` whole, so a narrow
// terminal never shows a sentence cut in the middle.
std::string_view too_small_text(int columns);

}  // namespace platform
