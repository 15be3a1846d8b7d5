// Tones and the date and time pictures.
#include <gtest/gtest.h>

#include "kit/sound_time.h"
#include "support/kit_fixture.h"

namespace {

using SoundTest = kit_test::KitTest;

// The first two calls must not reach the terminal at all, so the tone count stays 0 until the
// third.
TEST_F(SoundTest, ZeroFrequencyOrDurationIsSilence) {
  kit::snd_tone(0, 35);
  kit::snd_tone(500, 0);
  EXPECT_EQ(term.tones(), 0);
  kit::snd_tone(1600, 8);
  EXPECT_EQ(term.tones(), 1);
  EXPECT_EQ(term.last_tone_hz(), 1600);
}

TEST_F(SoundTest, BeepsCanBeSetAndKitInitPutsThemBack) {
  kit::snd_set_beep(1, 1234, 5);
  kit::snd_beep(1);
  EXPECT_EQ(term.last_tone_hz(), 1234);
  kit::kit_init(term);
  kit::snd_beep(1);
  // Only a difference from 1234 is asked for, so the default tone can change without breaking the
  // test.
  EXPECT_NE(term.last_tone_hz(), 1234);
  kit::snd_beep(7);  // no such beep: nothing
  // The two calls of beep 1 make the count 2; kit_init does not reset the terminal's count, and
  // beep 7 adds nothing.
  EXPECT_EQ(term.tones(), 2);
}

// The run of S letters sets the most letters a month name may take: eight cut September to
// "Septembe", while May keeps its three with no blanks added. YY takes the last two digits of the
// year.
TEST(TimePictures, FieldsAndMonthNamesCutNotPadded) {
  const platform::LocalTime sept{2024, 9, 5, 9, 5, 3};
  const platform::LocalTime may{1999, 5, 31, 23, 59, 0};
  struct Case {
    const platform::LocalTime& t;
    const char* picture;
    const char* date;
  } cases[] = {{sept, "SSSSSSSS DD, YYYY", "Septembe 05, 2024"},
               {may, "SSSSSSSS DD, YYYY", "May 31, 1999"},
               {sept, "SSS", "Sep"},
               {sept, "DD.MM.YY", "05.09.24"},
               {may, "MM/DD/YYYY", "05/31/1999"}};
  for (const Case& c : cases) EXPECT_EQ(kit::dt_datestr(c.t, c.picture), c.date) << c.picture;
  EXPECT_EQ(kit::dt_timestr(sept, "HH:MM:SS"), "09:05:03");
  EXPECT_EQ(kit::dt_timestr(may, "HH:MM:SS"), "23:59:00");
}

}  // namespace
