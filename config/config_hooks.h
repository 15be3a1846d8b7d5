#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>

// What the configuration routines need from the screen, handed in by the
// shell at start-up so the file code never includes a screen header. Every
// hook does nothing until it is filled in.
namespace settings {

// One of the screen kit's three beep tones; duration in 1/100 s.
struct BeepTone {
  int frequency_hz = 0;
  int duration_cs = 0;
};
using BeepTones = std::array<BeepTone, 3>;

// Notice numbers as the notice box takes them: n shows description message 41+n.
enum Notice : int { notice_defaults = 0, notice_loaded = 1, notice_saved = 2 };
// Error number shown when the configuration file cannot be read or written.
inline constexpr int config_file_error = 5;

struct ConfigHooks {
  // The notice box (silent by itself while the program starts up).
  std::function<void(int n)> show_notice = [](int) {};
  // The error window with a 1-based error number; returns after a key.
  std::function<void(int n)> show_error = [](int) {};
  // Check mark on output item 1 screen, 2 file or 3 printer; off on the
  // others. No redraw: the pull-down shows the mark when it is next drawn.
  std::function<void(int scrfilprt)> set_output_mark = [](int) {};
  // Labels of the rows of the "*CHOICE" (label messages 40-45) and "*PORT"
  // (46-49) pick lists; rows are always 0-5 and 0-3.
  std::function<std::string(int row)> header_label = [](int) { return std::string(); };
  std::function<std::string(int row)> port_label = [](int) { return std::string(); };
  // Current rows of those two pick lists.
  std::function<void(int row)> set_header_row = [](int) {};
  std::function<void(int row)> set_port_row = [](int) {};
  // The screen kit's three beep tones (the second is the invalid-key beep):
  // 500 Hz 0.30 s, 100 Hz 0.10 s and silence with SOUND 0, all silent with 1.
  std::function<void(const BeepTones&)> set_beep_tones = [](const BeepTones&) {};
  // Ends the start-up phase; called at the end of every configuration load.
  std::function<void()> clear_starting_up = [] {};
};

// The one set of hooks of the program.
ConfigHooks& config_hooks();

// Calls a hook; one that was cleared (set to nullptr) does nothing and
// yields a default value.
template <class R, class... P, class... A>
R call_hook(const std::function<R(P...)>& hook, A&&... args) {
  if (!hook) return R();
  return hook(std::forward<A>(args)...);
}

}  // namespace settings
