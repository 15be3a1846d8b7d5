#pragma once
#include <string>

namespace platform {
// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t cp);
}  // namespace platform
