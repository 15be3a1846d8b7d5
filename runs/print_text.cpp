#include "runs/print_text.h"

#include <algorithm>
#include <cstdio>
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
  explicit StreamOutput(RunContext& run) : run_(run) {}

  // A failed write stops the run at once (a size limit, a full disk, a
  // printer command that ended); nothing more goes to the stream.
  void write(std::string_view bytes) override {
    if (!run_.out_stream || run_.report_write_failed) return;
    // ferror too: a buffered stream may take the bytes and fail the flush.
    if (std::fwrite(bytes.data(), 1, bytes.size(), run_.out_stream) != bytes.size() ||
        std::ferror(run_.out_stream))
      report_stream_failed(run_);
  }
  std::string date_text() override {
    return kit::dt_datestr(platform::clock().now(), "SSSSSSSS DD, YYYY");
  }
  void page_pause() override {
    result_feed_sync();
    ui::page_pause();
    forget_lock_indicators();
  }

 private:
  RunContext& run_;
};

// The longest report text of a run: a line read (LINELENGTH + 1 characters)
// behind FGREP's line number, or a "File : " heading of a 255-byte name.
std::size_t longest_report_text(const settings::Settings& s) {
  const std::size_t line = std::size_t(std::max<int>(s.linelength, 0)) + 1 + 8;
  return std::max<std::size_t>(line, 7 + 255);
}

}  // namespace

struct PrintState {
  explicit PrintState(RunContext& run) : output(run), layout(output) {}
  StreamOutput output;
  PageLayout layout;
  bool formatted = false;  // PRINT with FORMATPRINT on
};

void print_open(RunContext& run) {
  const settings::Settings& s = settings::current();
  run.print = std::make_shared<PrintState>(run);
  run.print->layout.start_run(page_settings_from(s), longest_report_text(s));
  run.print->formatted = s.formatprint != 0 && run.code >= 0 && subprogram(run.code).printed;
}

void print_close(RunContext& run) { run.print.reset(); }

void print_text(RunContext& run, std::string_view text) {
  if (!run.print) return;
  if (run.print->formatted) run.print->layout.print_line(text);
  else run.print->layout.print_wrapped(text);
}

void print_file_start(RunContext& run, std::string_view name) {
  if (run.print) run.print->layout.begin_file(name);
}

void print_file_end(RunContext& run) {
  if (run.print && run.print->formatted) run.print->layout.end_file();
}

}  // namespace textproc
