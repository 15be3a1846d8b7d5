// Program text on the screen: UTF-8 where valid, the PC glyph of every
// other byte and of the control characters.
#include <gtest/gtest.h>

#include "kit/screen.h"

namespace {

// Both ends of the byte range count here: 0x00 gives an ordinary blank, but 0xFF gives the
// no-break space U+00A0.
TEST(ScreenChars, CodePage437Glyphs) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {{0x10, 0x25BA}, {0xB0, 0x2591}, {0xDB, 0x2588}, {0xFB, 0x221A}, {0xC4, 0x2500},
               {0xB3, 0x2502}, {0xDA, 0x250C}, {0xCD, 0x2550}, {0xBC, 0x255D}, {0x18, 0x2191},
               {0x1B, 0x2190}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0xFF, 0x00A0}, {0x00, U' '},
               {'A', U'A'},    {0x09, 0x25CB}, {0x0A, 0x25D9}, {0xFE, 0x25A0}, {0xB2, 0x2593}};
  // The cast makes a failure print the byte as a number, since a uint8_t would be streamed as a
  // raw character.
  for (const Case& c : cases) EXPECT_EQ(kit::cp437(c.byte), c.glyph) << int(c.byte);
}

// A sequence that is not valid falls back byte by byte: the cut E2 94 fills two cells, and F4 90
// 80 80 fills four. C2 85 is well-formed UTF-8 but encodes a control character, so it too becomes
// the two glyphs of its bytes.
TEST(ScreenChars, DecodeKeepsValidUtf8AndShowsEverythingElseAsPcGlyphs) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string cells;
  } cases[] = {
      {"ascii", "abc", U"abc"},
      {"two-byte", "caf\xC3\xA9", U"caf\u00E9"},
      {"three-byte", "\xE2\x94\x80", U"\u2500"},
      {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"lone DOS byte", "\x82t\xE9", U"\u00E9t\u0398"},
      {"cut sequence", "\xE2\x94", U"\u0393\u00F6"},
      {"overlong", "\xC0\xAF", U"\u2514\u00BB"},
      {"surrogate", "\xED\xA0\x80", U"\u03C6\u00E1\u00C7"},
      {"last surrogate", "\xED\xBF\xBF", U"\u03C6\u2510\u2510"},
      {"below the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
      {"above the surrogates", "\xEE\x80\x80", U"\uE000"},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"past the last code point", "\xF4\x90\x80\x80", U"\u2320\u00C9\u00C7\u00C7"},
      {"control characters", "\x10\x01\x1A\x7F", U"\u25BA\u263A\u2192\u2302"},
      {"C1 control", "\xC2\x85", U"\u252C\u00E0"},
      {"tab and newline", "\t\n", U"\u25CB\u25D9"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::decode(c.text), c.cells) << c.name;
}

// Holds one character of each UTF-8 length, one to four bytes. A lone DOS byte would not survive
// the trip: 0x82 decodes to U+00E9, which goes back out as C3 A9.
TEST(ScreenChars, Utf8RoundTrip) {
  const std::string text = "a\u00E9\u2500\U0001F600";
  EXPECT_EQ(kit::utf8(kit::decode(text)), text);
}

}  // namespace
