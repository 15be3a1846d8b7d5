/*
 * Plays tones through the terminal and writes a local time as text after a picture string.
 * snd_beep takes its tone from a table of three, which snd_set_beep changes and reset_sound puts
 * back to the defaults; it sounds through snd_tone, which drops requests for silence. The time and
 * date functions share one scanner, fill_picture, and differ only in the callback that turns a run
 * of one letter into a field.
 */
#include "kit/sound_time.h"

#include <array>

#include "kit/kit_state.h"
#include "kit/screen.h"

namespace kit {
namespace {

struct Tone {
  int hz, centiseconds;
};
// Error, invalid key, spare.
constexpr std::array<Tone, 3> default_beeps = {{{500, 35}, {1000, 5}, {800, 10}}};
std::array<Tone, 3> beeps = default_beeps;

constexpr const char* month_names[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};

// The last `digits` digits of value, zero-padded.
std::string number(int value, int digits) {
  // The sign is dropped. With 2 digits, 7 becomes "07" and 2024 is cut from the left to "24",
  // which is how "YY" works.
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  return s.substr(s.size() - digits);
}

// Runs of a picture letter become the field; anything else stays as it is.
template <typename Field>
std::string fill_picture(const std::string& picture, Field field) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    std::size_t j = i;
    while (j < picture.size() && picture[j] == picture[i]) ++j;
    const int run = static_cast<int>(j - i);
    // The callback returns false for a character it has no field for, and the run is then copied
    // as it stands: "HH:MM" is three runs, and the ":" goes through here.
    if (!field(picture[i], run, out)) out.append(picture, i, run);
    i = j;
  }
  return out;
}

}  // namespace

namespace detail {
void reset_sound() { beeps = default_beeps; }
}  // namespace detail

void snd_tone(int hz, int centiseconds) {
  if (hz <= 0 || centiseconds <= 0) return;
  terminal().tone(hz, centiseconds);
}

void snd_set_beep(int which, int hz, int centiseconds) {
  // An index outside the table is ignored. The values are stored unchecked; 0 or less makes that
  // beep silent, because snd_tone refuses it.
  if (which >= 0 && which < static_cast<int>(beeps.size())) beeps[which] = {hz, centiseconds};
}

void snd_beep(int which) {
  if (which >= 0 && which < static_cast<int>(beeps.size()))
    snd_tone(beeps[which].hz, beeps[which].centiseconds);
}

std::string dt_timestr(const platform::LocalTime& t, const std::string& picture) {
  return fill_picture(picture, [&](char letter, int run, std::string& out) {
    switch (letter) {
      case 'H': out += number(t.hour, run); return true;
      case 'M': out += number(t.minute, run); return true;
      case 'S': out += number(t.second, run); return true;
      default: return false;
    }
  });
}

std::string dt_datestr(const platform::LocalTime& t, const std::string& picture) {
  return fill_picture(picture, [&](char letter, int run, std::string& out) {
    switch (letter) {
      case 'D': out += number(t.day, run); return true;
      case 'M': out += number(t.month, run); return true;
      case 'Y': out += number(t.year, run); return true;
      case 'S':
        // A month outside 1..12 adds nothing, yet the run still counts as handled, so the S
        // letters do not show up in the result.
        if (t.month >= 1 && t.month <= 12)
          out += std::string(month_names[t.month - 1]).substr(0, static_cast<std::size_t>(run));
        return true;
      default: return false;
    }
  });
}

}  // namespace kit
