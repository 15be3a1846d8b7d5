// The progress window, the per-line key poll with its pause, and the end of a run.
#include "runs/run_screen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "config/settings.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/sound_time.h"
#include "kit/window.h"
#include "runs/output.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "runs/run_pace.h"
#include "texts/messages.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace textproc {

namespace {

constexpr int progress_attr = 22;
constexpr int bar_done_attr = 3;
constexpr int message_attr = 10;

kit::Window* progress() { return ui::objects().progress_window; }

// The indicators are redrawn when a lock changed (or after something may
// have drawn over them): rewriting them after every line would make every
// poll push the whole screen to the terminal.
platform::LockState shown_locks;
bool locks_known = false;

void refresh_locks() {
  const platform::LockState now = kit::terminal().locks();
  if (locks_known && now.caps == shown_locks.caps && now.num == shown_locks.num &&
      now.scroll == shown_locks.scroll)
    return;
  ui::refresh_lock_indicators();
  shown_locks = now;
  locks_known = true;
}

}  // namespace

void show_file_start(std::string_view name) {
  kit::Window* w = progress();
  kit::win_fill(w, 0, 0, kit::win_cols(w), ' ', progress_attr);
  kit::win_puts(w, 0, 1, name, progress_attr);
  draw_empty_bar();
}

namespace {
// Cells of the bar drawn in the done colour since the empty bar: the bar
// is redrawn only when it grows (every 64 lines it mostly stays).
int bar_cells_done = 0;
}  // namespace

void draw_empty_bar() {
  kit::win_fill(progress(), 2, 1, bar_cells, bar_char, progress_attr);
  bar_cells_done = 0;
}

void show_counter(int i, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, ": %3d - %3d", i, n);
  kit::win_puts(progress(), 1, 0, texts::msg(texts::Group::label, 22) + buf, progress_attr);
}

void show_message(std::string_view text) {
  kit::Window* w = ui::objects().message_window;
  kit::win_up(w);
  kit::win_clear(w);  // a shorter text must not stand on the rest of a longer one
  kit::win_puts_centred(w, 0, text, message_attr);
}

void hide_message() { kit::win_dn(ui::objects().message_window); }

void show_progress(std::int64_t done, std::int64_t total) {
  int cells = bar_cells;
  if (total > 0 && done != total) {
    // Single precision and rounding up, as the bar always moved.
    const float ratio = 100.0f / float(total);
    const float percent = float(done) * ratio;
    const float exact = percent / 100.0f * float(bar_cells);
    cells = int(std::ceil(exact));
    if (cells > bar_cells) cells = bar_cells;
    if (cells < 0) cells = 0;
  }
  if (cells > 0 && cells != bar_cells_done)
    kit::win_fill(progress(), 2, 1, cells, bar_char, bar_done_attr);
  bar_cells_done = cells;
}

void forget_lock_indicators() { locks_known = false; }

void poll_keys(RunContext& run) {
  if (!run.gates.key.due(run_pace.key_ms)) return;
  if (run.gates.refresh.due(run_pace.refresh_ms)) {
    result_feed_sync();
    kit::screen_flush();
  }
  // Straight to the terminal: key_poll would push the screen every time.
  const int k = kit::terminal().read_key(0);
  if (k == key::space) {
    result_feed_sync();
    ui::run_active = 0;
    show_message(texts::msg(texts::Group::status_line, 5));
    flush_keyboard();
    result_screen(run);
    hide_message();
    ui::show_status(ui::status_working);
    ui::blank_clock_area();
    ui::run_active = 1;
    forget_lock_indicators();
    run.gates.restart();
  } else if (k == key::esc) {
    run.abort();
  }
  refresh_locks();
  // With no key waiting there is no type-ahead to drop.
  if (k != key::none) flush_keyboard();
}

void run_finished(RunContext& run) {
  if (!run.aborted) {
    show_message(texts::msg(texts::Group::further, 2));
    if (settings::current().sound == 0) {
      kit::snd_tone(1300, 8);
      kit::snd_tone(1800, 10);
    }
    result_screen(run);
    hide_message();
  }
  kit::win_dn(progress());
}

void flush_keyboard() { kit::key_flush(); }

}  // namespace textproc
