#pragma once
#include <cstdint>
#include <map>
#include <utility>

// PC attribute bytes -> what a curses terminal can show.
namespace platform {

// PC colour order (blue = 1, red = 4, brown = 6) -> ANSI order (red = 1,
// blue = 4, yellow = 3); the bright half (+8) keeps its offset.
int ansi_of_pc(int pc_colour);

struct Look {
  int fg = 7, bg = 0;  // ANSI colour numbers; unused in monochrome
  bool bold = false, reverse = false;
  bool colour = true;  // false: monochrome, only bold and reverse count
};

// `colours` is the terminal's colour count. With 16 or more the bright
// colours are shown as such, backgrounds too; with 8 a bright foreground
// becomes bold and a bright background its dim colour. Monochrome (asked
// for, or no colours): a background shows reverse, a bright foreground bold
// (0x70 reverse, 0x0F bold, 0x07 and 0x01 normal).
Look look_of(std::uint8_t attr, int colours, bool monochrome);

// Colour pairs numbered as they are first needed; light grey on black is
// pair 0 (the backend makes it the terminal's default pair). When the
// terminal has no pair left the default pair serves.
class PairTable {
 public:
  explicit PairTable(int max_pairs) : max_(max_pairs) {}
  struct Pair {
    int number;
    bool is_new;  // the caller must define it (init_pair)
  };
  Pair pair_for(int fg, int bg);
  void clear() { pairs_.clear(); }

 private:
  int max_;
  std::map<std::pair<int, int>, int> pairs_;
};

}  // namespace platform
