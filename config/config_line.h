#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading texmill.cfg: the kit's line rules and the key search of the loader.
namespace settings {

// Longest line the key search looks at, and tab stops of the file.
inline constexpr std::size_t config_line_max = 256;
inline constexpr int config_tab_width = 4;

// Reads one line by the kit's rules: a line ends at CR, LF, CR LF or LF CR
// (each pair once) or at the end of the input; Ctrl-Z ends the input, as
// text mode does on a PC; a tab becomes blanks up to the next multiple of
// tab_width columns; characters past max_chars are skipped up to the line
// end. False when the input is at its end before anything is read.
bool read_kit_line(std::istream& in, std::string& line, std::size_t max_chars, int tab_width);

// Upper-cases a-z only, as the engines do.
void upper_ascii(std::string& text);

// The value text of key (upper case, ending in "="), or nothing when no line
// after the first begins with the key. The stream is rewound first. Each line
// is upper-cased; blanks before the key and around its "=" do not count, so
// " linelength = 80" yields "80", while blanks inside and after the value
// stay ("DIRECTORY=C:\MY DOCS" yields "C:\MY DOCS"). A key elsewhere in a line
// (inside another key's value) is not found there. A line ends at its first NUL.
std::optional<std::string> find_key_value(std::istream& stream, std::string_view key);
// find_key_value of every key in `keys` in one pass over the stream (value i
// belongs to keys[i]); the pass ends once every key is found.
std::vector<std::optional<std::string>> find_key_values(std::istream& stream,
                                                        const std::vector<std::string_view>& keys);

// A decimal value as the C library's atoi reads it: leading white space,
// an optional sign, digits up to the first other character, 0 without
// digits. The low 16 bits of the number, however many digits follow.
std::int16_t decimal_value(std::string_view text);

}  // namespace settings
