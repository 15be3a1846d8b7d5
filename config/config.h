#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "config/config_hooks.h"
#include "config/config_line.h"
#include "config/config_location.h"
#include "config/settings.h"

// Filling and storing the settings record: defaults, texmill.cfg, and the
// beeps that follow SOUND. The file is the one config_location() names.
namespace settings {

// Every stored setting to its default; the check mark to the screen item and
// both pick lists to row 0; apply_sound(). With show_notice, the notice
// "defaults restored" last. Result 0.
int restore_defaults(bool show_notice);

// Reads texmill.cfg. A missing file gives the defaults silently; a file that
// cannot be read gives error 5 and the defaults. Ends the start-up phase.
// Result 0. Memory that runs out while reading leaves the settings as they
// were and goes on up (std::bad_alloc) for the caller to say.
int load_config();

// Writes texmill.cfg as one step: the whole new file, or the old one left as
// it was and error 5. Result 0.
int save_config();

// The kit's beep tones from SOUND: 0 sounds, 1 silences, others change nothing.
void apply_sound();

// header_choice_text and printer_device become the labels of the pick-list
// rows PAGEHEADER and PRINTERPORT, and those rows become the lists' current rows.
void take_print_choices(Settings& s);

// One line "KEY=value" followed by CR LF; false when the stream failed.
bool write_number_line(std::ostream& stream, std::string_view key, std::int16_t value);
bool write_text_line(std::ostream& stream, std::string_view key, std::string_view text);

// setting becomes fallback when it lies outside low..high (signed).
void clamp_setting(std::int16_t& setting, std::int16_t low, std::int16_t high,
                   std::int16_t fallback);

// The whole file as save_config writes it.
std::string config_text(const Settings& s);

// The stored settings read from a configuration stream into s, which should
// hold the defaults; the unsaved print texts are left alone. False when the
// stream failed while it was read (s is then unchanged).
bool read_config(std::istream& stream, Settings& s);

}  // namespace settings
