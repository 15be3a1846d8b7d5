// How cells reach the terminal: by width with their marks in a UTF-8
// locale, as line drawing or a plain stand-in in any other.
#include "platform/cell_output.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/char_width.h"

namespace {

using platform::Cell;
using platform::Glyph;
using Kind = platform::Glyph::Kind;

std::vector<Cell> row_of(std::initializer_list<Cell> cells) { return cells; }

// The glyphs between bars: the character, 'L' and the letter for line drawing, '_' covered.
std::string shapes(const std::vector<Glyph>& glyphs) {
  std::string out;
  for (const Glyph& g : glyphs) {
    if (out.size()) out += '|';
    if (g.kind == Kind::covered) out += "_";
    else if (g.kind == Kind::line) out += std::string("L") + g.line;
    else if (g.text[0] < 0x80) out += static_cast<char>(g.text[0]);
    else out += "U+" + std::to_string(static_cast<int>(g.text[0]));
  }
  return out;
}

// The program's locale for one test, put back after it.
class InLocale {
 public:
  explicit InLocale(const char* name) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~InLocale() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

const Cell tail{platform::wide_tail, 0x07};

TEST(CharWidth, WideMarksAndNarrow) {
  struct Case {
    char32_t ch;
    int width;
  } cases[] = {{U'a', 1}, {0xE9, 1}, {0x2500, 1}, {0x65E5, 2}, {0x3042, 2},
               {0x1F600, 2}, {0x0301, 0}, {0x20DD, 0}, {0xFFFD, 1}, {0x10FFFF, 1}};
  for (const Case& c : cases) EXPECT_EQ(platform::char_width(c.ch), c.width) << int(c.ch);
}

TEST(CellOutput, NotUtf8BoxLinesBecomeLineDrawingAndTheRestAStandIn) {
  InLocale c_locale("C");
  const std::vector<Cell> row = row_of({{0x2554}, {0x2550}, {0x2557}, {0x2502}, {0x2591},
                                        {U'a'}, {0xE9}, {0x00BB}, {0x221A}, {0x65E5}, tail});
  EXPECT_EQ(shapes(platform::row_glyphs(row.data(), int(row.size()), false)),
            "Ll|Lq|Lk|Lx|La|a|?|>|*|?|?");  // a wide character keeps its two cells
}

TEST(CellOutput, Utf8WideCharactersCoverTheirSecondCellAndKeepTheirMarks) {
  InLocale utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  Cell accented{U'e', 0x07};
  accented.marks[0] = 0x0301;
  const std::vector<Cell> row = row_of({{0x65E5}, tail, accented, {0x2500}, {0x1B}});
  const std::vector<Glyph> glyphs = platform::row_glyphs(row.data(), int(row.size()), true);
  EXPECT_EQ(shapes(glyphs), "U+26085|_|e|U+9472|U+65533");  // a control character: U+FFFD
  EXPECT_EQ(glyphs[0].width, 2);
  EXPECT_EQ(std::wstring(glyphs[2].text), L"e\u0301");
}

TEST(CellOutput, JoinersThatWouldFuseOrWidenGlyphsNeverReachTheTerminal) {
  InLocale utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  // Man, ZWJ, woman, ZWJ, girl: three 2-cell emoji, the joiners kept as marks.
  Cell man{0x1F468, 0x07}, woman{0x1F469, 0x07}, heart{0x2764, 0x07}, accented{U'e', 0x07};
  man.marks[0] = 0x200D;
  woman.marks[0] = 0x200D;
  heart.marks[0] = 0xFE0F;
  accented.marks[0] = 0x0301;
  accented.marks[1] = 0x200D;
  const std::vector<Cell> row = row_of({man, tail, woman, tail, {0x1F467}, tail, heart, accented});
  const std::vector<Glyph> glyphs = platform::row_glyphs(row.data(), int(row.size()), true);
  ASSERT_EQ(glyphs.size(), 8u);
  EXPECT_EQ(std::wstring(glyphs[0].text), L"\U0001F468");
  EXPECT_EQ(std::wstring(glyphs[2].text), L"\U0001F469");
  EXPECT_EQ(std::wstring(glyphs[6].text), L"\u2764");   // drawn in its one cell
  EXPECT_EQ(std::wstring(glyphs[7].text), L"e\u0301");  // other marks stay
}

TEST(CellOutput, AHalfOverwrittenWideCharacterShowsAsABlank) {
  InLocale utf8("C.UTF-8");
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  // Its first half overwritten (x, then a lone tail); its second half
  // overwritten (a lone lead, then y); a lead in the last column.
  const std::vector<Cell> row = row_of({{U'x'}, tail, {0x65E5}, {U'y'}, {0x65E5}});
  EXPECT_EQ(shapes(platform::row_glyphs(row.data(), int(row.size()), true)), "x| | |y| ");
  EXPECT_EQ(platform::cells_text(row.data(), int(row.size())), "x  y ");
}

TEST(CellOutput, LineDrawingLettersAndTheirAsciiLook) {
  EXPECT_EQ(platform::line_drawing_letter(0x250C), 'l');
  EXPECT_EQ(platform::line_drawing_letter(0x255D), 'j');
  EXPECT_EQ(platform::line_drawing_letter(U'a'), 0);
  EXPECT_EQ(platform::line_drawing_ascii('q'), '-');
  EXPECT_EQ(platform::line_drawing_ascii('x'), '|');
  EXPECT_EQ(platform::line_drawing_ascii('l'), '+');
}

}  // namespace
