#pragma once
#include <cstdint>
#include <string>

namespace kit {
struct Form;
struct ChoiceList;
}  // namespace kit

// The forms of the settings and output pull-downs, made once at start-up,
// and the two pick lists of the print setup.
namespace settings {

// The answer to "create the directory?": 1 Yes, 0 No. It starts at No and
// the next question opens on the last answer.
inline std::uint8_t create_dir_answer = 0;

struct SettingsForms {
  kit::Form* wild_character = nullptr;
  kit::Form* tab_width = nullptr;
  kit::Form* extension = nullptr;
  kit::Form* directory = nullptr;
  kit::Form* line_length = nullptr;
  kit::Form* output_file = nullptr;
  kit::Form* create_dir = nullptr;
  kit::Form* header_text = nullptr;
  kit::Form* footer_text = nullptr;
  kit::Form* print_setup = nullptr;
  kit::ChoiceList* header_list = nullptr;  // over "*CHOICE": row = PAGEHEADER
  kit::ChoiceList* port_list = nullptr;    // over "*PORT": row = PRINTERPORT
};
SettingsForms& settings_forms();

// Builds every form and both pick lists (after ui::create_screen_objects).
void create_settings_forms();

// The current rows of the two pick lists; nothing before they exist.
void set_header_list_row(int row);
void set_port_list_row(int row);

// --- between the files of the settings forms ---

// The print-setup form with its field hooks, and its two pick lists.
void create_print_setup(SettingsForms& forms);

// The directory that OUTPUT_FILE names: drive and directory joined, a final
// "\" dropped unless it is a root ("C:\", "\"); "" for a bare file name.
std::string report_directory(const std::string& output_file);

// The output-file form with its directory test; accepted or escaped.
int ask_output_file();

}  // namespace settings
