#pragma once
#include <string>

namespace shell {
// Draws the start-up picture from the splash file; false when it cannot be opened.
bool show_splash(const std::string& path);
}
