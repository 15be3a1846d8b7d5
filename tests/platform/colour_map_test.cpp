/*
 * Checks how PC screen attributes become terminal colours. An attribute byte holds the foreground
 * in its low four bits and the background in its high four, and look_of fits both to 16 or more
 * colours, to eight, or to monochrome. PairTable then hands out numbers for the colour pairs in
 * use.
 */
#include "platform/colour_map.h"

#include <gtest/gtest.h>

using platform::look_of;

namespace {

TEST(ColourMap, PcOrderToAnsiOrder) {
  // The two orders swap bits 0 and 2, while bit 1 and the bright bit stay: 1 becomes 4, 3 becomes
  // 6 and 12 becomes 9.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::ansi_of_pc(pc), ansi[pc]) << pc;
}

TEST(ColourMap, SixteenColoursShowBrightBackgrounds) {
  platform::Look l = look_of(0x98, 256, false);  // dark grey on light blue
  EXPECT_EQ(l.fg, 8);
  EXPECT_EQ(l.bg, 12);
  EXPECT_FALSE(l.bold);
  EXPECT_TRUE(l.colour);
  l = look_of(0x1E, 16, false);  // yellow on blue
  EXPECT_EQ(l.fg, 11);
  EXPECT_EQ(l.bg, 4);
}

TEST(ColourMap, EightColoursUseBoldAndDimBackgrounds) {
  // Foreground 8 becomes 0 with bold. Background 9 loses its bright bit and becomes 1, which is 4
  // in ANSI order.
  platform::Look l = look_of(0x98, 8, false);
  EXPECT_EQ(l.fg, 0);
  EXPECT_TRUE(l.bold);
  EXPECT_EQ(l.bg, 4);  // light blue -> blue
  l = look_of(0x3F, 8, false);  // white on cyan
  EXPECT_EQ(l.fg, 7);
  EXPECT_TRUE(l.bold);
  EXPECT_EQ(l.bg, 6);
  l = look_of(0x04, 8, false);  // red on black
  EXPECT_EQ(l.fg, 1);
  EXPECT_FALSE(l.bold);
}

TEST(ColourMap, MonochromeIsNormalBoldOrReverse) {
  struct Case {
    int attr;
    bool bold, reverse;
  };
  const Case cases[] = {{0x07, false, false}, {0x0F, true, false}, {0x70, false, true},
                        {0x01, false, false}, {0x78, true, true}};
  for (const Case& c : cases) {
    for (int colours : {0, 256}) {  // asked for, or a terminal without colours
      platform::Look l = look_of(static_cast<std::uint8_t>(c.attr), colours, colours != 0);
      EXPECT_FALSE(l.colour);
      EXPECT_EQ(l.bold, c.bold) << c.attr;
      EXPECT_EQ(l.reverse, c.reverse) << c.attr;
    }
  }
}

TEST(ColourMap, PairsAreNumberedAsNeededAndDefaultIsPairZero) {
  // Four pairs, numbered 0 to 3: 7 on 0 has pair 0 from the start, which leaves three to hand out.
  platform::PairTable t(4);
  EXPECT_EQ(t.pair_for(7, 0).number, 0);
  EXPECT_FALSE(t.pair_for(7, 0).is_new);
  auto a = t.pair_for(11, 4);
  EXPECT_EQ(a.number, 1);
  EXPECT_TRUE(a.is_new);
  EXPECT_FALSE(t.pair_for(11, 4).is_new);
  EXPECT_EQ(t.pair_for(0, 6).number, 2);
  EXPECT_EQ(t.pair_for(15, 1).number, 3);
  EXPECT_EQ(t.pair_for(2, 2).number, 0);  // out of pairs: the default pair serves
  EXPECT_EQ(t.pair_for(11, 4).number, 1);
}

}  // namespace
