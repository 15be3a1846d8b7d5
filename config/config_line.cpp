#include "config/config_line.h"

#include <algorithm>

namespace settings {
namespace {

constexpr int ctrl_z = 0x1A;

// Tabs are blanks already: the line reader expands them.
std::size_t skip_blanks(std::string_view line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// Where the value of `key` ("NAME=") begins in the line, or npos.
std::size_t value_start(std::string_view line, std::string_view key) {
  const std::string_view name = key.substr(0, key.size() - 1);
  std::size_t at = skip_blanks(line, 0);
  if (line.substr(at, name.size()) != name) return std::string_view::npos;
  at = skip_blanks(line, at + name.size());
  if (at >= line.size() || line[at] != '=') return std::string_view::npos;
  return skip_blanks(line, at + 1);
}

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
      do append_limited(line, ' ', max_chars);
      while (line.size() < max_chars && line.size() % static_cast<std::size_t>(tab_width) != 0);
      continue;
    }
    append_limited(line, static_cast<char>(c), max_chars);
  }
}

void upper_ascii(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::optional<std::string> find_key_value(std::istream& stream, std::string_view key) {
  stream.clear();
  stream.seekg(0);
  std::string line;
  read_kit_line(stream, line, config_line_max - 1, config_tab_width);  // the title line
  while (read_kit_line(stream, line, config_line_max, config_tab_width)) {
    line.resize(std::min(line.size(), line.find('\0')));
    upper_ascii(line);
    const std::size_t at = value_start(line, key);
    if (at != std::string::npos) return line.substr(at);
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
  if (negative) low = (0x10000u - low) & 0xFFFFu;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
}

}  // namespace settings
