/*
 * Finds a setting's text in a configuration stream and turns decimal text into a number.
 * find_key_value rewinds the stream, passes over the title line, then takes lines through
 * read_kit_line, upper_ascii and squeeze_inner_blanks until one holds the key, so the first match
 * wins. Between lines only the stream's read position carries over.
 */
#include "settings/record/config_line.h"

#include <algorithm>

namespace settings {
namespace {

constexpr int ctrl_z = 0x1A;

bool is_squeezed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void append_limited(std::string& line, char c, std::size_t max_chars) {
  if (line.size() < max_chars) line.push_back(c);
}

// The second character of a CR LF or LF CR pair belongs to the same line end.
void take_pair(std::istream& in, int partner) {
  if (in.peek() == partner) in.get();
}

}  // namespace

bool read_kit_line(std::istream& in, std::string& line, std::size_t max_chars, int tab_width) {
  line.clear();
  const int first = in.peek();
  // Tested before the loop so that end of input gives false, while an empty line, or a last line
  // without a line end, gives true.
  if (first == std::char_traits<char>::eof() || first == ctrl_z) return false;
  for (;;) {
    const int c = in.peek();
    if (c == std::char_traits<char>::eof() || c == ctrl_z) return true;  // Ctrl-Z stays: input ends
    in.get();
    if (c == '\r' || c == '\n') {
      take_pair(in, c == '\r' ? '\n' : '\r');
      return true;
    }
    if (c == '\t' && tab_width > 0) {
      // The body runs before the test, so a tab already at a stop still advances: with width 4,
      // length 2 grows to 4 and length 4 to 8. A full line ends the loop.
      do append_limited(line, ' ', max_chars);
      while (line.size() < max_chars && line.size() % static_cast<std::size_t>(tab_width) != 0);
      continue;
    }
    append_limited(line, static_cast<char>(c), max_chars);
  }
}

std::string squeeze_inner_blanks(std::string_view line) {
  const auto first = std::find_if_not(line.begin(), line.end(), is_squeezed);
  if (first == line.end()) return std::string(line);
  // base() turns the reverse iterator into the position just past the last kept character.
  const auto last = std::find_if_not(line.rbegin(), line.rend(), is_squeezed).base();
  std::string out(line.begin(), first);
  std::copy_if(first, last, std::back_inserter(out), [](char c) { return !is_squeezed(c); });
  out.append(last, line.end());
  return out;
}

void upper_ascii(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::optional<std::string> find_key_value(std::istream& stream, std::string_view key) {
  // An earlier search that met the end leaves error flags set, and seekg does nothing on a failed
  // stream.
  stream.clear();
  stream.seekg(0);
  std::string line;
  read_kit_line(stream, line, config_line_max - 1, config_tab_width);  // the title line
  while (read_kit_line(stream, line, config_line_max, config_tab_width)) {
    // Without a NUL, find gives npos and min keeps the whole line.
    line.resize(std::min(line.size(), line.find('\0')));
    upper_ascii(line);
    line = squeeze_inner_blanks(line);
    if (line.find(key) != std::string::npos) return line.substr(key.size());
  }
  return std::nullopt;
}

std::int16_t decimal_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t low = 0;  // arithmetic modulo 2^16 keeps exactly the low 16 bits
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    low = (low * 10u + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFFu;
  // Two's complement within 16 bits: "-1" gives 0xFFFF, read back as -1; unsigned "70000" has
  // already wrapped to 4464.
  if (negative) low = (0x10000u - low) & 0xFFFFu;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
}

}  // namespace settings
