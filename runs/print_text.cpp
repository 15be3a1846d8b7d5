#include "runs/print_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "config/settings.h"
#include "engines/subprograms.h"
#include "kit/sound_time.h"
#include "platform/clock.h"
#include "run_settings/engine_settings.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "runs/run_screen.h"
#include "ui/status.h"

namespace textproc {

namespace {

// The layout's view of the world: the run's out_stream, the clock, the page pause.
class StreamOutput : public PageOutput {
 public:
  RunContext* run = nullptr;  // between print_open and print_close

  // A failed write stops the run at once (a size limit, a full disk, a
  // printer command that ended); nothing more goes to the stream.
  void write(std::string_view bytes) override {
    if (!run || !run->out_stream || run->report_write_failed) return;
    // ferror too: a buffered stream may take the bytes and fail the flush.
    if (std::fwrite(bytes.data(), 1, bytes.size(), run->out_stream) != bytes.size() ||
        std::ferror(run->out_stream))
      report_stream_failed(*run);
  }
  std::string date_text() override {
    return kit::dt_datestr(platform::clock().now(), "SSSSSSSS DD, YYYY");
  }
  void page_pause() override {
    result_feed_sync();
    ui::page_pause();
    forget_lock_indicators();
  }
};

StreamOutput stream_output;
std::optional<PageLayout> layout;  // between print_open and print_close
bool formatted = false;            // PRINT with FORMATPRINT on

// The longest report text of a run: a line read (LINELENGTH + 1 characters)
// behind FGREP's line number, or a "File : " heading of a 255-byte name.
std::size_t longest_report_text(const settings::Settings& s) {
  const std::size_t line = std::size_t(std::max<int>(s.linelength, 0)) + 1 + 8;
  return std::max<std::size_t>(line, 7 + 255);
}

}  // namespace

void print_open(RunContext& run) {
  const settings::Settings& s = settings::current();
  stream_output.run = &run;
  layout.emplace(stream_output);
  layout->start_run(page_settings_from(s), longest_report_text(s));
  formatted = s.formatprint != 0 && run.code >= 0 && subprogram(run.code).printed;
}

void print_close() {
  layout.reset();
  formatted = false;
  stream_output.run = nullptr;
}

void print_text(std::string_view text) {
  if (!layout) return;
  if (formatted) layout->print_line(text);
  else layout->print_wrapped(text);
}

void print_file_start(std::string_view name) {
  if (layout) layout->begin_file(name);
}

void print_file_end() {
  if (layout && formatted) layout->end_file();
}

}  // namespace textproc
