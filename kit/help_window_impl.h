#pragma once
// Internal to the kit: what the help window's lookup and its key loop share.
#include <string>
#include <vector>

#include "kit/help_window.h"
#include "kit/screen.h"

namespace kit {
struct MemFile;
struct Window;
}  // namespace kit

namespace kit::detail {

struct Region {
  int row, col, rows, cols;
};

struct HelpState {
  Window* win = nullptr;      // the help window
  Window* msgline = nullptr;  // the bottom row while help is shown
  MemFile* text = nullptr;    // the installed help text
  Region zoom{0, 0, 24, 80};
  // The fixed texts, in the program's language once it says them.
  std::string none_text = help_none_text;
  std::string scroll_hint = help_scroll_hint;
  std::string exit_hint = help_exit_hint;
};
// Makes the windows on first use.
HelpState& help_state();

// What one request shows.
struct HelpContent {
  bool plain = false;
  std::string plain_text;                // plain mode
  std::vector<std::vector<Cell>> rows;   // scrolling mode: the topic's rows, laid out by width
  int widest = 0;                        // cells of its widest row
  std::string general;                   // what F1 shows next; "" none
};
HelpContent find_help(const std::string& keyword, const std::string& general);

// Plain text cut into lines of at most `width` cells, at blanks where it can.
std::vector<std::u32string> wrap_words(const std::string& text, int width);

}  // namespace kit::detail
