/*
 * Turns PC attribute bytes into ANSI colours and numbers the curses pairs they need.
 */
#include "platform/colour_map.h"

namespace platform {

int ansi_of_pc(int pc_colour) {
  // The table swaps the red and blue bits: PC 12 gives order[4] = 1, plus 8, so 9.
  static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return order[pc_colour & 7] + (pc_colour & 8);
}

Look look_of(std::uint8_t attr, int colours, bool monochrome) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  Look look;
  if (monochrome || colours < 8) {
    look.colour = false;
    look.reverse = (bg & 7) != 0;
    look.bold = (fg & 8) != 0;
    return look;
  }
  if (colours >= 16) {
    look.fg = ansi_of_pc(fg);
    look.bg = ansi_of_pc(bg);
  } else {
    look.fg = ansi_of_pc(fg & 7);
    look.bold = (fg & 8) != 0;
    look.bg = ansi_of_pc(bg & 7);
  }
  return look;
}

PairTable::Pair PairTable::pair_for(int fg, int bg) {
  if (fg == 7 && bg == 0) return {0, false};
  auto it = pairs_.find({fg, bg});
  if (it != pairs_.end()) return {it->second, false};
  // Pair 0 is never stored, so numbering starts at 1; with max_ 64 the last pair given is 63.
  int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= max_) return {0, false};
  pairs_[{fg, bg}] = next;
  return {next, true};
}

}  // namespace platform
