#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t cp);
// Length of the valid UTF-8 sequence at text[i] (its code point in cp), or 0
// where none starts there: overlong forms, surrogates and values above
// U+10FFFF are not valid.
int utf8_sequence(std::string_view text, std::size_t i, char32_t& cp);
// The bytes of the character at text[i]: its UTF-8 sequence, or 1.
inline std::size_t utf8_char_length(std::string_view text, std::size_t i) {
  char32_t cp = 0;
  const int n = i < text.size() ? utf8_sequence(text, i, cp) : 0;
  return n > 0 ? static_cast<std::size_t>(n) : 1;
}
}  // namespace platform
