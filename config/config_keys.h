#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/settings.h"

// The 27 keys of texmill.cfg in the order they are written and read, with
// the range rule the loader applies to each numeric setting.
namespace settings {

struct NumberKey {
  const char* key;                      // ends in "="
  std::int16_t Settings::*value;
  Bounds Settings::*bounds;             // the record's bound pair, or null:
  Bounds fixed;                         // then these fixed bounds apply
  std::int16_t out_of_range;            // value used when outside the bounds
};

struct TextKey {
  const char* key;
  std::string Settings::*value;
  std::size_t max_length;               // longer values give the default text
};

// Four flags fall back to 0 when out of range, not to their default 1:
// the loader has always done so, and saved files depend on it.
inline constexpr std::array<NumberKey, 22> number_keys{{
    {"LINELENGTH=", &Settings::linelength, &Settings::linelength_bounds, {}, 255},
    {"TAB_WIDTH=", &Settings::tab_width, &Settings::tab_width_bounds, {}, 4},
    {"CASEFLAG=", &Settings::caseflag, nullptr, {0, 1}, 0},
    {"EXTENTIONFLAG=", &Settings::extentionflag, nullptr, {0, 1}, 0},
    {"DIRFLAG=", &Settings::dirflag, nullptr, {0, 1}, 0},
    {"SCRFILPRT=", &Settings::scrfilprt, nullptr, {1, 3}, 1},
    {"DATE_TIME=", &Settings::date_time, nullptr, {0, 1}, 0},
    {"IMMSELFLAG=", &Settings::immselflag, nullptr, {0, 1}, 0},
    {"EMBSPACEFLAG=", &Settings::embspaceflag, nullptr, {0, 1}, 0},
    {"LINESPERPAGE=", &Settings::linesperpage, &Settings::linesperpage_bounds, {}, 66},
    {"TOPBOTTOMMARGIN=", &Settings::topbottommargin, &Settings::topbottommargin_bounds, {}, 2},
    {"SPACEBETWEENLINES=", &Settings::spacebetweenlines, &Settings::spacebetweenlines_bounds, {}, 0},
    {"LEFTMARGIN=", &Settings::leftmargin, &Settings::leftmargin_bounds, {}, 0},
    {"RIGHTMARGIN=", &Settings::rightmargin, &Settings::rightmargin_bounds, {}, 80},
    {"PAGEHEADER=", &Settings::pageheader, nullptr, {0, 5}, 0},
    {"PAGEFOOTER=", &Settings::pagefooter, nullptr, {0, 1}, 0},
    {"PAGENUMBERS=", &Settings::pagenumbers, nullptr, {0, 1}, 1},
    {"LINENUMBERS=", &Settings::linenumbers, nullptr, {0, 1}, 0},
    {"STOPEACHPAGE=", &Settings::stopeachpage, nullptr, {0, 1}, 0},
    {"FORMATPRINT=", &Settings::formatprint, nullptr, {0, 1}, 1},
    {"PRINTERPORT=", &Settings::printerport, nullptr, {0, 3}, 0},
    {"SOUND=", &Settings::sound, nullptr, {0, 1}, 0},
}};

inline constexpr std::array<TextKey, 5> text_keys{{
    // The F2 form's 13 positions and the "." it adds to a name without one.
    {"FILE_SPEC=", &Settings::file_spec, 14},
    {"OUTPUT_FILE=", &Settings::output_file, 40},
    {"WILD_CHARACTER=", &Settings::wild_character, 1},
    {"EXTENTION=", &Settings::extention, 3},
    {"DIRECTORY=", &Settings::directory, 45},
}};

// The bounds the loader applies to one numeric setting of s.
inline Bounds bounds_of(const NumberKey& k, const Settings& s) {
  return k.bounds ? s.*(k.bounds) : k.fixed;
}

// Capacities of the print texts that are not stored in the file.
inline constexpr std::size_t header_choice_text_max = 26;
inline constexpr std::size_t printer_device_max = 4;

}  // namespace settings
