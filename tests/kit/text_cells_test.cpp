// Text laid out by character width: wide characters over two cells, never
// split at a window's edge; combining marks in their letter's cell.
#include <string>
#include <vector>

#include "kit/window.h"
#include "support/kit_fixture.h"

namespace {

using kit_test::lines;
using kit_test::text_plane;
constexpr char32_t tail = platform::wide_tail;

TEST(TextCells, WidthsAndMarks) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string chars;  // one per cell
    std::u32string marks;  // the first mark of each cell (0: none)
  } cases[] = {
      {"ascii", "ab", U"ab", {0, 0}},
      {"wide", "\xE6\x97\xA5x", {0x65E5, tail, U'x'}, {0, 0, 0}},
      {"combining", "e\xCC\x81!", U"e!", {0x301, 0}},
      {"mark after a wide one", "\xE6\x97\xA5\xCC\x81", {0x65E5, tail}, {0x301, 0}},
      {"mark with nothing before", "\xCC\x81" "a", U" a", {0x301, 0}},
      {"DOS byte keeps its glyph", "\x82", U"\u00E9", {0}},
  };
  for (const Case& c : cases) {
    const std::vector<kit::Cell> cells = kit::text_cells(c.text);
    ASSERT_EQ(cells.size(), c.chars.size()) << c.name;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].ch, c.chars[i]) << c.name << " " << i;
      EXPECT_EQ(cells[i].marks[0], c.marks[i]) << c.name << " " << i;
    }
  }
}

TEST(TextCells, CharacterLengthTakesItsMarks) {
  const std::string text = "e\xCC\x81\xE6\x97\xA5\x82z";
  EXPECT_EQ(kit::char_length(text, 0), 3u);  // e + the mark
  EXPECT_EQ(kit::char_length(text, 3), 3u);  // 日
  EXPECT_EQ(kit::char_length(text, 6), 1u);  // not UTF-8: one byte
  EXPECT_EQ(kit::char_length(text, 8), 1u);  // past the end
}

class WideText : public kit_test::KitTest {};

TEST_F(WideText, AWideCharacterAtTheEdgeLeavesABlank) {
  kit::Window* w = kit::win_create(2, 2, 4, 7, 7, kit::Border::single);  // 2 rows of 5 columns inside
  kit::win_up(w);
  kit::win_puts(w, 0, 0, "ab\xE6\x97\xA5\xE6\x9C\xAC", -1);  // ab日本: 本 would be halved
  kit::win_puts(w, 1, 0, "\xE6\x97\xA5\xE6\x9C\xAC" "c", -1);
  EXPECT_EQ(text_plane(3, 3, 2, 5), lines({"ab\u65E5 ", "\u65E5\u672Cc"}));
}

TEST_F(WideText, PrintWrapsAWideCharacterWhole) {
  kit::Window* w = kit::win_create(2, 2, 5, 7, 7, kit::Border::single);
  kit::win_up(w);
  kit::win_print(w, "abcd\xE6\x97\xA5z\ncafe\xCC\x81");
  EXPECT_EQ(text_plane(3, 3, 2, 5), lines({"abcd ", "\u65E5z  "}));
  EXPECT_EQ(text_plane(5, 3, 1, 5), "cafe\u0301 ");
}

TEST_F(WideText, OverwritingHalfAWideCharacterLeavesABlank) {
  kit::win_puts(kit::full_screen(), 0, 0, "\xE6\x97\xA5\xE6\x9C\xAC", 7);
  kit::win_puts(kit::full_screen(), 0, 1, "x", 7);  // over 日's second half
  EXPECT_EQ(kit::screen_row_text(0).substr(0, 5), " x\u672C");
}

}  // namespace
