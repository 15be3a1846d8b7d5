#pragma once
#include <cstdint>
#include <string>

// The settings record: every stored setting is named after its key in
// texmill.cfg. Two-choice-box settings hold 0 for the first choice
// ("On "/"Yes") and 1 for the second; print-setup Yes/No fields hold 1 for Yes.
namespace settings {

struct Bounds {
  std::int16_t low, high;
};

struct Settings {
  std::int16_t linelength = 255;
  std::int16_t tab_width = 4;
  std::int16_t caseflag = 0;
  std::int16_t extentionflag = 1;
  std::int16_t dirflag = 1;
  std::int16_t scrfilprt = 1;
  std::int16_t date_time = 0;
  std::int16_t immselflag = 1;
  std::int16_t embspaceflag = 1;
  std::int16_t linesperpage = 66;
  std::int16_t topbottommargin = 2;
  std::int16_t spacebetweenlines = 0;
  std::int16_t leftmargin = 0;
  std::int16_t rightmargin = 80;
  std::int16_t pageheader = 0;
  std::int16_t pagefooter = 0;
  std::int16_t pagenumbers = 1;
  std::int16_t linenumbers = 0;
  std::int16_t stopeachpage = 0;
  std::int16_t formatprint = 1;
  std::int16_t printerport = 0;
  std::int16_t sound = 0;
  std::string file_spec = "*.*";               // up to 14 characters
  std::string output_file = "C:\\TEXMILL.PRT"; // up to 40
  std::string wild_character = ".";            // up to 1
  std::string extention = "TMP";               // up to 3
  std::string directory = "C:\\";              // up to 45

  // The seven bound pairs used by the loader and the numeric form fields.
  Bounds linelength_bounds{1, 512};
  Bounds tab_width_bounds{1, 80};
  Bounds linesperpage_bounds{30, 100};
  Bounds topbottommargin_bounds{0, 10};
  Bounds spacebetweenlines_bounds{0, 10};
  Bounds leftmargin_bounds{0, 40};
  Bounds rightmargin_bounds{40, 192};

  // Print texts that are not stored in the file.
  std::string header_text;         // 30
  std::string footer_text;         // 30
  std::string printer_device;      // 4: label of the PRINTERPORT row
  std::string header_choice_text;  // 26: label of the PAGEHEADER row
};

// The one settings record of the program.
Settings& current();

}  // namespace settings
