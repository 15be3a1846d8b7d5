/*
 * Checks that the notice for a small terminal uses the longest wording that fits its width, down
 * to a shortest one.
 */
#include "platform/size_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(TooSmallText, LongestWordingThatFitsWhole) {
  struct Case {
    int columns;
    std::string_view text;
  };
  // Widths sit on both sides of a limit: the full text has 64 characters, so 63 columns get the
  // 44-character one.
  const Case cases[] = {
      {80, "TexMILL needs a terminal of at least 80 x 25 - please enlarge it"},
      {64, "TexMILL needs a terminal of at least 80 x 25 - please enlarge it"},
      {63, "TexMILL needs a terminal of at least 80 x 25"},
      {60, "TexMILL needs a terminal of at least 80 x 25"},
      {30, "TexMILL needs at least 80 x 25"},
      {29, "Needs 80 x 25"},
      {13, "Needs 80 x 25"},
      {12, "80 x 25"},
      {3, "80 x 25"},  // nothing shorter says it; the terminal shows what it can
  };
  for (const Case& c : cases) EXPECT_EQ(platform::too_small_text(c.columns), c.text) << c.columns;
}

}  // namespace
