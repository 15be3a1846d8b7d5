// Program text laid out in cells by character width.
#include "kit/screen.h"
#include "platform/char_width.h"

namespace kit {

std::vector<Cell> text_cells(std::u32string_view text, std::uint8_t attr) {
  std::vector<Cell> out;
  out.reserve(text.size());
  for (char32_t ch : text) {
    const int width = platform::char_width(ch);
    if (width == 0) {
      if (out.empty()) out.push_back(Cell{U' ', attr});
      // A mark after a wide character belongs to the character, not to its tail cell. A tail is
      // pushed only right after its character, so the cell before it exists.
      Cell& base = out.back().ch == platform::wide_tail ? out[out.size() - 2] : out.back();
      // The mark takes the first empty slot; once the slots are full, further marks are dropped.
      for (char32_t& m : base.marks)
        if (!m) {
          m = ch;
          break;
        }
      continue;
    }
    out.push_back(Cell{ch, attr});
    if (width == 2) out.push_back(Cell{platform::wide_tail, attr});
  }
  return out;
}

std::vector<Cell> text_cells(std::string_view text, std::uint8_t attr) {
  return text_cells(decode(text), attr);
}

int text_cell_count(std::string_view text) { return static_cast<int>(text_cells(text).size()); }

std::string expand_tabs_in_cells(std::string_view text, int tab_width) {
  const std::size_t width = tab_width < 1 ? 1 : static_cast<std::size_t>(tab_width);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t column = 0, start = 0;
  // The test is <= so that text ending in a tab makes one more pass with an empty piece and leaves
  // by the break.
  while (start <= text.size()) {
    const std::size_t tab = text.find('\t', start);
    const std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    out.append(piece);
    column += text_cells(piece).size();
    if (tab == std::string_view::npos) break;
    // A tab gives at least one blank, even when it stands on a stop: with width 8, column 3 gets
    // five blanks and column 8 gets eight.
    do {
      out += ' ';
      ++column;
    } while (column % width != 0);
    start = tab + 1;
  }
  return out;
}

}  // namespace kit
