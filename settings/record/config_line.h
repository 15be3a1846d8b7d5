#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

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

// Removes the blanks, tabs and newlines between the first and the last
// other character; leading and trailing ones stay.
std::string squeeze_inner_blanks(std::string_view line);

// Upper-cases a-z only, as the engines do.
void upper_ascii(std::string& text);

// The value text of key (upper case, ending in "="), or nothing when no line
// after the first holds the key. The stream is rewound first. Each line is
// upper-cased and squeezed before the search, so "linelength = 80" holds
// "LINELENGTH=" and yields "80"; the value starts at the key's length from
// the start of the line, so a line with text before its key yields a shifted
// value (" LINELENGTH=80" yields "=80"). A line ends at its first NUL.
std::optional<std::string> find_key_value(std::istream& stream, std::string_view key);

// A decimal value as the C library's atoi reads it: leading white space,
// an optional sign, digits up to the first other character, 0 without
// digits. The low 16 bits of the number, however many digits follow.
std::int16_t decimal_value(std::string_view text);

}  // namespace settings
