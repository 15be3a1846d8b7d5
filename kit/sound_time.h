#pragma once
#include <string>

#include "platform/clock.h"

namespace kit {

// Frequency in Hz, duration in 1/100 s; frequency or duration 0 is silence.
void snd_tone(int hz, int centiseconds);
// The kit's three beep tones (0 = error, 1 = invalid key, 2 = spare).
void snd_set_beep(int which, int hz, int centiseconds);
void snd_beep(int which);

// Pictures: "HH:MM:SS" for the time; for the date "DD", "MM", "YYYY", "YY"
// and "SSSSSSSS" (the English month name cut to the number of S, not padded).
std::string dt_timestr(const platform::LocalTime& t, const std::string& picture);
std::string dt_datestr(const platform::LocalTime& t, const std::string& picture);

}  // namespace kit
