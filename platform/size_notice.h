#pragma once
#include <string>

namespace platform {

// The line shown instead of the screen while the terminal is smaller than
// 80 x 25: the longest wording that fits `columns` whole, so a narrow
// terminal never shows a sentence cut in the middle; in the user's language
// where the catalogue has it.
std::string too_small_text(int columns);

}  // namespace platform
