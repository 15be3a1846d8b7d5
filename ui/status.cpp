/*
 * Draws the status line, the error, notice and pause boxes, and the lock indicators and clock of
 * the top row. A box is raised, written, and taken down after a key or a delay; error_window_key
 * alone leaves its window up, so its caller can act on the key first. The status mode sets
 * help_context, and run_active decides whether clock_hook draws the time.
 */
#include "ui/status.h"

#include <string>
#include <vector>

#include "config/settings.h"
#include "kit/keys.h"
#include "kit/sound_time.h"
#include "kit/window.h"
#include "platform/clock.h"
#include "texts/messages.h"
#include "ui/global_actions.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"

namespace ui {
namespace {

struct ModeRow {
  int message;  // status-line message; -1 = none
  int context;  // help_context while the mode is on
};
// Index = mode; mode 1 writes message 1 directly after message 0. Message 5
// is the pause notice, not a status line: mode 5 is never used.
const ModeRow status_modes[] = {
    {-1, help_none},   {0, help_menus}, {2, help_lists}, {3, help_forms},  {4, help_screens},
    {5, help_none},    {6, help_none},  {7, help_none},  {8, help_viewer}, {9, help_results},
};

// When off, two blanks cover the letters, so text has to be two characters wide.
void lock_indicator(int col, const char* text, bool on) {
  kit::Window* full = kit::full_screen();
  if (on)
    kit::win_puts(full, 0, col, text, 24);
  else
    kit::win_puts(full, 0, col, "  ", 7);
}

}  // namespace

int show_status(int mode) {
  // Reset first, so a mode outside 1 to 9 leaves a blank line and no help context.
  help_context = help_none;
  kit::Window* line = objects().status_line;
  kit::win_clear(line);
  if (mode >= status_menus && mode <= status_results) {
    const ModeRow& m = status_modes[mode];
    kit::win_print_attr(line, texts::msg(texts::Group::status_line, m.message), 19);
    if (mode == status_menus) kit::win_print_attr(line, texts::msg(texts::Group::status_line, 1), 19);
    help_context = m.context;
  }
  return 1;
}

int error_window_key(std::string_view text) {
  kit::Window* w = objects().error_window;
  kit::win_up(w);
  kit::win_clear(w);  // the window keeps the last message, maybe a longer one
  kit::win_puts_centred(w, 0, text, 6);
  error_beep();
  // The status line names the window's keys while it waits (a run's line
  // would offer Esc to abort), then shows again what it showed.
  kit::Window* line = objects().status_line;
  // Whole cells are saved, not just characters, so the colours come back too. The cursor column is
  // put back as well, because filling the cells alone would not restore it.
  std::vector<kit::Cell> shown(static_cast<std::size_t>(kit::win_cols(line)));
  for (std::size_t c = 0; c < shown.size(); ++c) shown[c] = kit::win_get_cell(line, 0, int(c));
  const int cursor_col = kit::win_cursor_col(line);
  kit::win_clear(line);
  kit::win_print_attr(line, texts::msg(texts::Group::further, 0), 19);
  const int key = kit::key_get();
  for (std::size_t c = 0; c < shown.size(); ++c) kit::win_put_cell(line, 0, int(c), shown[c]);
  kit::win_goto(line, 0, cursor_col);
  return key;
}

// Numbers start at 1, so error 6 reads message 5. Alt-X ends the program while the window is still
// up; any other key takes the window down.
int show_error(int n) {
  if (error_window_key(texts::msg(texts::Group::error_message, n - 1)) == key::alt_x) end_program();
  kit::win_dn(objects().error_window);
  return 1;
}

int show_error_naming(int n, std::string_view name) {
  kit::Window* w = objects().error_window;
  constexpr int bottom_centred = 5;
  kit::win_title(w, " " + std::string(name) + " ", 6, bottom_centred);
  show_error(n);
  // The error window is shared, so a name left in its border would show up under the next
  // unrelated error.
  kit::win_title(w, "", 6, bottom_centred);
  return 1;
}

void error_beep() {
  // A sound setting of 0 means the tone is on.
  if (settings::current().sound == 0) kit::snd_tone(500, 35);
}

int show_notice(int n) {
  // During start-up the notice is skipped, and its two-second wait with it.
  if (starting_up) return 1;
  kit::Window* w = objects().notice_box;
  kit::win_up(w);
  kit::win_clear(w);
  kit::win_puts_centred(w, 0, texts::msg(texts::Group::description, 41 + n), 10);
  kit::screen_flush();
  platform::clock().sleep_ms(2000);
  kit::win_dn(w);
  return 1;
}

void blank_clock_area() { kit::win_puts(objects().top_line, 0, 72, "        ", 33); }

int page_pause() {
  // Lets clock_hook draw the time during the wait. Afterwards the clock is blanked and run_active
  // becomes 1 whatever it was before, so this belongs inside a run.
  run_active = 0;
  kit::Window* w = objects().page_pause_box;
  kit::win_up(w);
  kit::win_puts(w, 0, 1, texts::msg(texts::Group::notice, 17), 10);
  if (settings::current().sound == 0) kit::snd_tone(1300, 15);
  kit::key_get();
  kit::win_dn(w);
  blank_clock_area();
  run_active = 1;
  return 1;
}

void refresh_lock_indicators() {
  platform::LockState locks = kit::terminal().locks();
  lock_indicator(69, "SL", locks.scroll);
  lock_indicator(66, "CL", locks.caps);
  lock_indicator(63, "NL", locks.num);
}

int clock_hook(int) {
  refresh_lock_indicators();
  // The lock indicators keep updating during a run; only the time is held back.
  if (!run_active)
    kit::win_puts(objects().top_line, 0, 72, kit::dt_timestr(platform::clock().now(), "HH:MM:SS"), 7);
  return 0;
}

}  // namespace ui
