#include "runs/screen_sink.h"

#include <string>

#include "engines/report_format.h"
#include "kit/screen.h"
#include "platform/clock.h"
#include "runs/output.h"
#include "runs/print_text.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "runs/run_screen.h"
#include "texts/messages.h"
#include "ui/status.h"

namespace textproc {

namespace {

constexpr long long pause_ms = 50;

// A name as the file list shows it: a control character (a newline in a
// Linux name) is its code-page 437 glyph, so it cannot break the line.
std::string shown_name(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      shown += kit::utf8(std::u32string(1, kit::cp437(byte)));
    else
      shown += c;
  }
  return shown;
}

}  // namespace

void ScreenSink::begin_file(std::string_view name) {
  heading_ = file_heading(name);
  show_file_start(name);
  print_file_start(run_, name);
}

// The result screen's tab stops count cells (é one, 日 two); the report file
// and the printer keep the engine's bytes. A line the engine left as it was
// (too long to expand) is shown as it is.
void ScreenSink::report_tabbed(std::string_view raw, std::string_view expanded, int tab_width) {
  finish_pause();
  if (expanded.data() == raw.data()) {
    out_text(run_, expanded);
    return;
  }
  out_text(run_, expanded, kit::expand_tabs_in_cells(raw, tab_width));
}

void ScreenSink::report(std::string_view text) {
  finish_pause();
  // The heading on the screen shows the name as the file list does; the
  // report file and the printer keep its bytes.
  if (text == heading_) {
    out_text(run_, text, file_heading(shown_name(text.substr(file_heading("").size()))));
    return;
  }
  out_text(run_, text);
}

void ScreenSink::progress(std::int64_t done, std::int64_t total) {
  show_progress(done, total);
}

// The full bar stands for the pause, whatever the refresh pace. The pause
// begins here and ends in finish_pause: the output's sync and rename, which
// show nothing, fall inside it instead of being added to it. Anything shown
// ends the pause first, so the screen goes as it would with the whole wait here.
void ScreenSink::end_file() {
  finish_pause();
  result_feed_sync();
  kit::screen_flush();
  pausing_ = true;
  pause_ends_ms_ = platform::clock().ticks_ms() + pause_ms;
}

void ScreenSink::finish_pause() {
  if (!pausing_) return;
  pausing_ = false;
  const long long left = pause_ends_ms_ - platform::clock().ticks_ms();
  if (left > 0) platform::clock().sleep_ms(int(left > pause_ms ? pause_ms : left));
}

bool ScreenSink::poll_abort() {
  poll_keys(run_);
  return run_.aborted != 0;
}

// The report keeps what exactly failed (a report file or printer has it on
// paper); the error window says it in the program's words.
void ScreenSink::error(int error_number, std::string_view detail) {
  finish_pause();
  if (!detail.empty()) {
    out_text(run_, std::string(detail) + "\n");
  }
  result_feed_sync();
  ui::show_error(error_number);
}

void ScreenSink::report_undeletable() {
  finish_pause();
  out_text(run_, texts::msg(texts::Group::error_message, 15));
  out_text(run_, "\n");
}

}  // namespace textproc
