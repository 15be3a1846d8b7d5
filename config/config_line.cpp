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

}  // namespace

bool read_kit_line(std::istream& in, std::string& line, std::size_t max_chars, int tab_width) {
  line.clear();
  // The stream's buffer directly: a peek and a get through the stream for
  // each character made a large file slow to read.
  std::streambuf* buf = in.good() ? in.rdbuf() : nullptr;
  constexpr int eof = std::char_traits<char>::eof();
  auto peek = [&] {
    const int c = buf->sgetc();
    if (c == eof) in.setstate(std::ios::eofbit);
    return c;
  };
  if (!buf) return false;
  const int first = peek();
  if (first == eof || first == ctrl_z) return false;
  for (;;) {
    const int c = peek();
    if (c == eof || c == ctrl_z) return true;  // Ctrl-Z stays: input ends
    buf->sbumpc();
    if (c == '\r' || c == '\n') {
      const int partner = c == '\r' ? '\n' : '\r';  // CR LF or LF CR is one line end
      if (peek() == partner) buf->sbumpc();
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
  return find_key_values(stream, {key}).front();
}

std::vector<std::optional<std::string>> find_key_values(std::istream& stream,
                                                        const std::vector<std::string_view>& keys) {
  std::vector<std::optional<std::string>> values(keys.size());
  std::size_t missing = keys.size();
  stream.clear();
  stream.seekg(0);
  std::string line;
  read_kit_line(stream, line, config_line_max - 1, config_tab_width);  // the title line
  while (missing > 0 && read_kit_line(stream, line, config_line_max, config_tab_width)) {
    line.resize(std::min(line.size(), line.find('\0')));
    upper_ascii(line);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (values[k]) continue;  // the first line with the key counts
      const std::size_t at = value_start(line, keys[k]);
      if (at == std::string::npos) continue;
      values[k] = line.substr(at);
      --missing;
    }
  }
  return values;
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
