#include "runs/screen_sink.h"

#include <string>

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

void ScreenSink::begin_file(std::string_view name) {
  show_file_start(name);
  print_file_start(name);
}

void ScreenSink::report(std::string_view text) { out_text(run_, text); }

void ScreenSink::progress(std::int64_t done, std::int64_t total) {
  show_progress(done, total);
}

// The full bar stands for the pause, whatever the refresh pace.
void ScreenSink::end_file() {
  result_feed_sync();
  kit::screen_flush();
  platform::clock().sleep_ms(50);
}

bool ScreenSink::poll_abort() {
  poll_keys(run_);
  return run_.aborted != 0;
}

// The report keeps what exactly failed (a report file or printer has it on
// paper); the error window says it in the program's words.
void ScreenSink::error(int error_number, std::string_view detail) {
  if (!detail.empty()) {
    out_text(run_, std::string(detail) + "\n");
  }
  result_feed_sync();
  ui::show_error(error_number);
}

void ScreenSink::report_undeletable() {
  out_text(run_, texts::msg(texts::Group::error_message, 15));
  out_text(run_, "\n");
}

}  // namespace textproc
