// st_fgetline's line rules and the ASCII-only case changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/text.h"

namespace {

// Collects lines until the reader returns a negative value. The test cannot be "> 0", because an
// empty line returns 0.
std::vector<std::string> read_lines(const std::string& bytes, int max_len, int tab_width) {
  // tmpfile opens in binary mode, so CR, LF and Ctrl-Z reach the reader unchanged on every
  // platform.
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // C requires a repositioning between writing to a stream and reading from it; this also goes
  // back to the first byte.
  std::rewind(f);
  std::vector<std::string> out;
  std::string line;
  while (kit::st_fgetline(f, line, max_len, tab_width) >= 0) out.push_back(line);
  EXPECT_EQ(kit::st_fgetline(f, line, max_len, tab_width), -1);  // the end stays the end
  std::fclose(f);
  return out;
}

using Lines = std::vector<std::string>;

// A CR and an LF in either order make one line end, and two of the same make two. In "a\n\r\nb"
// the LF CR pair ends "a" and the last LF ends an empty line. Tabs become blanks before the limit
// applies: "ab\tcd" with limit 5 keeps three of the tab's six blanks.
TEST(TextGetline, LineEndsCtrlZTabsAndLongLines) {
  struct Case {
    const char* name;
    // Some literals are split after \x1A because a hex escape takes in every hex digit that
    // follows, such as the b of the next line.
    std::string bytes;
    int max_len, tab_width;
    Lines lines;
  } cases[] = {
      {"CR LF is one line end", "a\r\nb\n", 80, 8, {"a", "b"}},
      {"LF CR is one line end", "a\n\rb", 80, 8, {"a", "b"}},
      {"CR alone", "a\rb", 80, 8, {"a", "b"}},
      {"CR CR gives an empty line", "a\r\rb", 80, 8, {"a", "", "b"}},
      {"LF LF gives an empty line", "a\n\nb", 80, 8, {"a", "", "b"}},
      {"LF CR LF: a pair, then one more", "a\n\r\nb", 80, 8, {"a", "", "b"}},
      {"no final line end", "abc", 80, 8, {"abc"}},
      {"empty file", "", 80, 8, {}},
      {"one empty line", "\n", 80, 8, {""}},
      {"Ctrl-Z at the start of a line ends the file", "a\n\x1A" "b\n", 80, 8, {"a"}},
      {"Ctrl-Z first of all", "\x1A" "text", 80, 8, {}},
      {"Ctrl-Z inside a line splits it", "ab\x1A" "cd\n", 80, 8, {"ab", "cd"}},
      {"tab to the next multiple", "abcde\tx\n\ty", 80, 8, {"abcde   x", "        y"}},
      {"tab width 4", "a\tb", 80, 4, {"a   b"}},
      {"long line: the rest is skipped", "abcdefghij\nk", 4, 8, {"abcd", "k"}},
      {"the skipped rest ends at CR LF", "abcdef\r\nx", 3, 8, {"abc", "x"}},
      {"a tab past the limit is cut", "ab\tcd", 5, 8, {"ab   "}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_lines(c.bytes, c.max_len, c.tab_width), c.lines) << c.name;
}

// The length counts the expanded text: the tab gives 8 blanks and "ab" makes 10. Zero is an empty
// line, so the end of the file and a null file need -1.
TEST(TextGetline, ReturnsTheLength) {
  std::FILE* f = std::tmpfile();
  std::fputs("\tab\n\n", f);
  std::rewind(f);
  std::string line;
  EXPECT_EQ(kit::st_fgetline(f, line, 512, 8), 10);
  EXPECT_EQ(kit::st_fgetline(f, line, 512, 8), 0);
  EXPECT_EQ(kit::st_fgetline(f, line, 512, 8), -1);
  std::fclose(f);
  EXPECT_EQ(kit::st_fgetline(nullptr, line, 512, 8), -1);
}

// The characters [, ` and { sit right next to the letter ranges in ASCII, so a range check that is
// off by one would change them. The bytes from 0x80 up must stay as they are, whatever letters a
// code page gives them.
TEST(TextCase, OnlyAsciiLettersChange) {
  std::string s = "abzAZ09 \x82\xE9\xC4[`{";
  kit::st_upper(s);
  EXPECT_EQ(s, "ABZAZ09 \x82\xE9\xC4[`{");
  kit::st_lower(s);
  EXPECT_EQ(s, "abzaz09 \x82\xE9\xC4[`{");
  // A char array is changed in place, through the same call name as a std::string.
  char buf[] = "Mixed \x8E";
  kit::st_upper(buf);
  EXPECT_STREQ(buf, "MIXED \x8E");
}

// Only the space counts as a blank: "a\t " loses its space and stops at the tab. A string of
// blanks alone becomes empty.
TEST(TextTrim, RemovesTrailingBlanksOnly) {
  for (auto [in, out] : {std::pair<std::string, std::string>{"ab  ", "ab"}, {"   ", ""},
                         {" a b", " a b"}, {"a\t ", "a\t"}, {"", ""}}) {
    std::string s = in;
    kit::st_rtrim(s);
    EXPECT_EQ(s, out) << '"' << in << '"';
  }
}

}  // namespace
