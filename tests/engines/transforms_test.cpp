/*
 * Checks the line transforms for tabs, blanks, width and letter case, by running tables of input,
 * parameters and expected text through them. Each test supplies the output buffer itself, sized
 * for the longest result its rows can give, and compares an owned copy or the returned view while
 * that buffer is still alive. Tab cases go through one shared helper, while the strip and truncate
 * tests size their buffers row by row. Case conversion works in place, so it is compared with a
 * simple byte-by-byte reference instead of a table. The last test repeats compression at shifted
 * positions, to reach the places where a block-wise scan could miss a run.
 */
#include "engines/transforms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace textproc;

namespace {

// The result is copied into a string before the local buffer goes away, so callers never hold a
// view into freed memory. The same parameters must size the buffer and drive the conversion, since
// the room needed depends on them.
std::string convert(const std::string& line, TabMode mode, const TabParams& p) {
  std::vector<char> out(tab_capacity(line.size(), p));
  return std::string(tab_convert(line, mode, p, out.data()));
}

// The texts are std::string rather than char pointers so that rows can be built by joining pieces
// with the blank runs below; `what` only labels a failure.
struct TabCase {
  const char* what;
  std::string in;
  TabParams p;
  std::string expected;
};

// Parentheses matter here: with braces, 6 and ' ' would be taken as a list of two characters.
const std::string blanks6(6, ' '), blanks7(7, ' ');

TEST(TabConvert, ExpandTable) {
  // The parameters are stop width, output limit and quote flag. With limit 5, "a\tb\n" becomes a,
  // three blanks and b, which leaves no room for the newline, so the whole input line comes back.
  // A last tab may overshoot: nine letters and a tab under limit 10 give 12 characters, because
  // nothing is left to place after it.
  const TabCase cases[] = {
      {"tab after one character", "a\tb\n", {4, 255, false}, "a   b\n"},
      {"tab on a stop gives a whole stop", "abcd\tx\n", {4, 255, false}, "abcd    x\n"},
      {"two tabs in a row", "ab\t\tc\n", {4, 255, false}, "ab      c\n"},
      {"width 8", "a\tb\n", {8, 255, false}, "a       b\n"},
      {"empty line", "", {4, 255, false}, ""},
      {"no tab, newline fits exactly", "abcd\n", {4, 5, false}, "abcd\n"},
      {"limit reached before the newline: unchanged", "a\tb\n", {4, 5, false}, "a\tb\n"},
      {"limit reached before the last character", "ab\tcdefgh\n", {4, 10, false},
       "ab\tcdefgh\n"},
      {"last tab crosses the limit, nothing after it", "abcdefghi\t", {4, 10, false},
       "abcdefghi   "},
      {"last tab crosses the limit, newline after it", "abcdefghi\t\n", {4, 10, false},
       "abcdefghi\t\n"},
      {"width below 1 counts as 1", "a\tb", {0, 255, false}, "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.in, TabMode::expand, c.p), c.expected) << c.what;
}

TEST(TabConvert, CompressTable) {
  // Columns count from 0, and a run becomes one tab for each stop it reaches, plus the blanks left
  // over. After "ab", seven blanks fill columns 2 to 8, giving tabs to 4 and 8 and one blank. In
  // "a\t" plus six blanks the tab takes only column 1, so the blanks fill 2 to 7 and give two more
  // tabs.
  const TabCase cases[] = {
      {"run of 6 reaches the stops 4 and 8", "ab" + blanks6 + "c\n", {4, 255, false},
       "ab\t\tc\n"},
      {"run of 7 leaves one blank", "ab" + blanks7 + "c\n", {4, 255, false}, "ab\t\t c\n"},
      {"a single blank stays", "a b\n", {4, 255, false}, "a b\n"},
      {"single blank before a stop stays", "abc d\n", {4, 255, false}, "abc d\n"},
      {"two blanks across a stop", "abc  d\n", {4, 255, false}, "abc\t d\n"},
      {"run short of the stop stays", "a  b\n", {4, 255, false}, "a  b\n"},
      {"trailing blanks stay", "abc" + blanks6 + "\n", {4, 255, false}, "abc" + blanks6 + "\n"},
      {"blanks then only a tab to the end stay", "ab   \t\n", {4, 255, false}, "ab   \t\n"},
      {"an existing tab counts one column", "a\t" + blanks6 + "b\n", {4, 255, false},
       "a\t\t\tb\n"},
      {"quotes are ordinary without EMBSPACEFLAG", "'a" + blanks6 + "b'\n", {4, 255, false},
       "'a\t\tb'\n"},
      {"blanks inside quotes stay with EMBSPACEFLAG", "'a" + blanks6 + "b'\n", {4, 255, true},
       "'a" + blanks6 + "b'\n"},
      {"double quotes too", "\"a" + blanks6 + "b\"\n", {4, 255, true},
       "\"a" + blanks6 + "b\"\n"},
      {"blanks after a closed quote convert", "'x'" + blanks6 + "y\n", {4, 255, true},
       "'x'\t\t y\n"},
      {"unmatched quote: the rest converts", "'a" + blanks6 + "b\n", {4, 255, true},
       "'a\t\tb\n"},
      {"a quote closes only with the same quote", "'a\"" + blanks6 + "b'\n", {4, 255, true},
       "'a\"" + blanks6 + "b'\n"},
      {"no closing quote of either kind", "\"a'" + blanks6 + "b\n", {4, 255, true},
       "\"a'\t\t b\n"},
      {"empty line", "", {4, 255, false}, ""},
      // Only blanks and tabs become tabs: a form feed, vertical tab or lone
      // CR after blanks is text and stays (they were turned into tabs).
      {"a form feed among blanks stays", "ab  \f   cd\n", {4, 255, false}, "ab\t\f\tcd\n"},
      {"a vertical tab among blanks stays", "ab \v    x\n", {4, 255, false}, "ab \v\tx\n"},
      {"a lone CR after blanks stays", "a   \r   b\n", {4, 255, false}, "a\t\r\tb\n"},
      {"blanks before a form feed at the end stay", "ab   \f\n", {4, 255, false}, "ab   \f\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convert(c.in, TabMode::compress, c.p), c.expected) << c.what;
}

struct StripCase {
  std::string in;
  int mode;
  std::string expected;
};

TEST(StripBlanks, ModesTable) {
  const StripCase cases[] = {
      {"    \n", strip_trail, "\n"},
      {"\t  x  \n", strip_lead, "x  \n"},
      {"\t  x  \n", strip_both, "x\n"},
      {"\t  x  \n", strip_trail, "\t  x\n"},
      {"ab \t", strip_trail, "ab\n"},     // last line without newline gets one
      {" \t \n", strip_lead, "\n"},       // blanks only: the bare newline
      {"   ", strip_lead, ""},
      {"   ", strip_both, "\n"},
      {"x\n", strip_both, "x\n"},
  };
  for (const auto& c : cases) {
    // One place more than the input, for the newline added to a line that has none.
    std::vector<char> out(c.in.size() + 1);
    std::string_view r;
    if (c.mode == strip_lead) r = strip_leading(c.in);
    else if (c.mode == strip_trail) r = strip_trailing(c.in, out.data());
    else r = strip_leading(strip_trailing(c.in, out.data()));
    EXPECT_EQ(std::string(r), c.expected) << "mode " << c.mode << " on '" << c.in << "'";
  }
}

TEST(StripBlanks, TrailingWorksInPlace) {
  // Source and destination are the same buffer, so the newline moves down from index 4 to index 2
  // over the blanks. The view's length of 5 leaves out the array's zero bytes.
  char buf[16] = "ab  \n";
  EXPECT_EQ(strip_trailing(std::string_view(buf, 5), buf), "ab\n");
}

struct TruncCase {
  std::string in;
  TruncParams p;
  std::string expected;
};

TEST(Truncate, Table) {
  const TruncCase cases[] = {
      {"abcdefg\n", {5, false, ' '}, "abcde\n"},
      {"ab\n", {5, true, '*'}, "ab***\n"},
      {"ab\n", {5, false, '*'}, "ab\n"},
      {"abcde\n", {5, true, '*'}, "abcde\n"},
      {"abcdefg", {5, false, ' '}, "abcde\n"},  // a piece of a long line
      {"ab", {5, true, '-'}, "ab---\n"},
      {"\n", {3, true, ' '}, "   \n"},
      {"\n", {3, false, ' '}, "\n"},
  };
  for (const auto& c : cases) {
    // 5 is the largest width in the table: a padded "ab" needs five places and a newline. A row
    // with a greater width needs this number raised too.
    std::vector<char> out(std::max<std::size_t>(c.in.size(), 5) + 1);
    EXPECT_EQ(std::string(truncate_line(c.in, c.p, out.data())), c.expected) << c.in;
  }
}

// Explicit ranges keep the reference independent of the locale, so bytes from 128 up must come
// back unchanged.
char reference_case(unsigned char c, bool upper) {
  if (upper && c >= 'a' && c <= 'z') return char(c - 32);
  if (!upper && c >= 'A' && c <= 'Z') return char(c + 32);
  return char(c);
}

TEST(CaseConvert, OnlyAsciiLettersChangeAtEveryAlignment) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  for (bool upper : {true, false}) {
    for (std::size_t start = 0; start < 9; ++start) {
      // Rotating keeps all 256 byte values but moves each to another offset: 'a' sits at 97 when
      // start is 0 and at 89 when it is 8.
      std::string s = all.substr(start) + all.substr(0, start);
      std::string expected;
      // This must be filled before the conversion below, which overwrites s.
      for (char c : s) expected += reference_case(static_cast<unsigned char>(c), upper);
      if (upper) to_upper(s.data(), s.size());
      else to_lower(s.data(), s.size());
      EXPECT_EQ(s, expected) << (upper ? "upper" : "lower") << " from " << start;
    }
  }
}

}  // namespace

// The stretches no blank pair or quote can change are found 16 places at a
// time: a run of blanks, a blank and a tab, or a quoted run, at every
// offset across those steps converts as it would at the line's start
// shifted by whole tab stops (the text before it a multiple of 4 long).
TEST(TabConvert, APairOfBlanksIsFoundAtEveryOffset) {
  // The limit of 1000 is far above the longest line built here, so it never decides a result.
  const TabParams plain{4, 1000, false}, quotes{4, 1000, true};
  for (std::size_t at = 0; at < 48; at += 4) {
    const std::string before(at, 'x'), word = " z";
    EXPECT_EQ(convert(before + "         y\n", TabMode::compress, plain), before + "\t\t y\n") << at;
    // A tab inside a run that began with a blank is absorbed: blank, tab and two blanks count as
    // four columns and become a single tab.
    EXPECT_EQ(convert(before + " \t  y\n", TabMode::compress, plain), before + "\ty\n") << at;
    EXPECT_EQ(convert(before + "'a      b'\n", TabMode::compress, quotes), before + "'a      b'\n")
        << at;
    EXPECT_EQ(convert(before + "'a      b'\n", TabMode::compress, plain), before + "'a\t\tb'\n")
        << at;
    // The lone blanks before each z stay, and only the four blanks in the last run, which end on a
    // stop, become a tab.
    EXPECT_EQ(convert(before + word + word + "    y\n", TabMode::compress, plain),
              before + word + word + "\ty\n") << at;
  }
}
