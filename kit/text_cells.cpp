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
      Cell& base = out.back().ch == platform::wide_tail ? out[out.size() - 2] : out.back();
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

}  // namespace kit
