#pragma once
// The readable source of the splash picture (resources/splash.txt) and the
// binary texmill.scn made from it. Header-only so the tool and the tests
// share one parser.
//
// Source lines:
//   V <row> <col> <length>   a vertical bar (26 of them come first)
//   H <row> <col> <length>   a horizontal bar (then 20 of these)
//   #| <80 characters>       one of 25 preview rows: '#' block, '.' shade
//   # ...                    a comment; text after '#' on a bar line too
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace splash_format {

constexpr int vertical_bars = 26;
constexpr int horizontal_bars = 20;
constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct Bar {
  char kind = 'V';  // 'V' or 'H'
  int row = 0, col = 0, length = 0;
};

struct Source {
  std::vector<Bar> bars;
  std::vector<std::string> preview;  // the "#|" rows, without the prefix
};

// Parses a source text; on failure returns false with a message naming the line.
inline bool parse(const std::string& text, Source& out, std::string& error) {
  out = Source{};
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#|", 0) == 0) {
      out.preview.push_back(line.substr(2));
      continue;
    }
    std::string body = line.substr(0, line.find('#'));
    std::istringstream fields(body);
    std::string kind;
    if (!(fields >> kind)) continue;  // blank or comment
    Bar bar;
    std::string rest;
    if ((kind != "V" && kind != "H") || !(fields >> bar.row >> bar.col >> bar.length) ||
        (fields >> rest)) {
      error = "line " + std::to_string(number) + ": expected V|H row col length";
      return false;
    }
    auto fits = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    if (!fits(bar.row) || !fits(bar.col) || !fits(bar.length)) {
      error = "line " + std::to_string(number) + ": value outside 16 bits";
      return false;
    }
    bar.kind = kind[0];
    out.bars.push_back(bar);
  }
  if (out.bars.size() != vertical_bars + horizontal_bars) {
    error = "expected " + std::to_string(vertical_bars + horizontal_bars) + " bars, found " +
            std::to_string(out.bars.size());
    return false;
  }
  for (std::size_t k = 0; k < out.bars.size(); ++k) {
    char expected = k < vertical_bars ? 'V' : 'H';
    if (out.bars[k].kind != expected) {
      error = "bar " + std::to_string(k) + " must be " + expected +
              " (26 vertical bars first, then 20 horizontal)";
      return false;
    }
  }
  return true;
}

// The binary file: row, column, length of each bar as 16-bit little-endian words.
inline std::string encode(const std::vector<Bar>& bars) {
  std::string bytes;
  for (const Bar& bar : bars) {
    for (int value : {bar.row, bar.col, bar.length}) {
      auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
      bytes.push_back(static_cast<char>(word & 0xFF));
      bytes.push_back(static_cast<char>(word >> 8));
    }
  }
  return bytes;
}

// What the bars draw on the shaded screen: a vertical bar that passes the
// bottom row goes on at the top of the next column, a horizontal one that
// passes the last column on the next row.
inline std::vector<std::string> render(const std::vector<Bar>& bars) {
  std::vector<std::string> screen(screen_rows, std::string(screen_cols, '.'));
  for (const Bar& bar : bars) {
    int r = bar.row, c = bar.col;
    for (int i = 0; i < bar.length; ++i) {
      if (r >= 0 && r < screen_rows && c >= 0 && c < screen_cols) screen[r][c] = '#';
      if (bar.kind == 'V') {
        if (++r == screen_rows) r = 0, ++c;
        if (c >= screen_cols) break;
      } else {
        if (++c == screen_cols) c = 0, ++r;
        if (r >= screen_rows) break;
      }
    }
  }
  return screen;
}

}  // namespace splash_format
