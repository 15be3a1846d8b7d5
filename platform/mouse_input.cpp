// The terminal asked to report the mouse, and to stop.
//
// ncurses' own mouse handling (mousemask, getmouse) is not used: with
// several reports in one read it lost presses and then failed getmouse for
// the ones after (seen with ncurses 6.4 under tmux 3.3), and a report that
// comes over a slow connection often arrives together with the next one.
// The reports are decoded with the other escape sequences instead.
#define NCURSES_NOMACROS
#include "platform/mouse_input.h"

#include <curses.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// 1000: presses, releases and the wheel; 1006: in the SGR form, which has no
// limit on the column and says which button went up.
constexpr const char* mouse_on = "\033[?1000h\033[?1006h";
constexpr const char* mouse_off = "\033[?1006l\033[?1000l";

}  // namespace

bool mouse_wanted() {
  const char* v = std::getenv("TEXMILL_MOUSE");
  return !(v && std::strcmp(v, "0") == 0);
}

MousePrefix mouse_prefix() {
  const char* k = tigetstr(const_cast<char*>("kmous"));
  if (!k || k == reinterpret_cast<const char*>(-1)) return MousePrefix::none;
  if (std::strcmp(k, "\033[<") == 0) return MousePrefix::sgr;
  if (std::strcmp(k, "\033[M") == 0) return MousePrefix::x10;
  return MousePrefix::none;
}

void mouse_start(std::FILE* out) {
  std::fputs(mouse_on, out);
  std::fflush(out);
}

void mouse_stop(std::FILE* out) {
  std::fputs(mouse_off, out);
  std::fflush(out);
}

std::size_t mouse_off_bytes(char* buf, std::size_t size) {
  const std::size_t n = std::strlen(mouse_off);
  if (n > size) return 0;
  std::memcpy(buf, mouse_off, n);
  return n;
}

}  // namespace platform
