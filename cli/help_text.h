#pragma once
#include <string_view>

namespace cli {

// `texmill --help`.
extern const std::string_view usage_text;
// `texmill --version`: the version line and the licence line.
extern const std::string_view version_text;

}  // namespace cli
