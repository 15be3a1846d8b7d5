#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// How a per-file engine reaches the outside world. The screen driver
// implements it with the progress window, out_text, poll_keys and
// show_error; a command-line front end, the tests and the benchmarks
// implement it too. The engines know nothing else of the screen.
namespace textproc {

// Error numbers the engines report (error number n shows message n-1 of the
// error-message group).
enum EngineError : int {
  error_input = 6,    // the input cannot be opened (or reading it failed)
  error_output = 7,   // the output cannot be created, written, closed or put in place
  error_no_space = 12 // total + 4096 >= free bytes where the output goes
};

class RunSink {
 public:
  virtual ~RunSink() = default;

  // A file starts: its name at row 0 of the progress window, the empty bar.
  virtual void begin_file(std::string_view name) = 0;
  // One piece of report text (out_text). It may or may not end with "\n".
  virtual void report(std::string_view text) = 0;
  // A report line whose tabs were expanded by bytes to stops tab_width
  // apart, as the report file keeps it; `raw` is the line before. A screen
  // may lay out its own copy with stops that count cells.
  virtual void report_tabbed(std::string_view raw, std::string_view expanded, int tab_width) {
    (void)raw;
    (void)tab_width;
    report(expanded);
  }
  // PRINT: a stretch of whole lines, each ending in "\n", none over the
  // reader's whole-line limit: what report() would take line by line, so
  // that a driver may lay out many at once.
  virtual void report_lines(std::string_view lines) {
    while (!lines.empty()) {
      const std::size_t nl = lines.find('\n');
      const std::size_t len = nl == std::string_view::npos ? lines.size() : nl + 1;
      report(lines.substr(0, len));
      lines.remove_prefix(len);
    }
  }
  // show_progress: `done` of `total` bytes. Called after the first line,
  // then every 64 lines or megabyte (every line with progress_every_line;
  // after each stretch where FGREP or PRINT take many lines at once, a
  // stretch being at most the reader's buffer or a megabyte),
  // and once at the end of the file with done == total (an empty file
  // counts as 60 of 60).
  virtual void progress(std::int64_t done, std::int64_t total) = 0;
  // The file's lines are done and the bar is full: the screen waits 50 ms.
  virtual void end_file() = 0;
  // poll_keys, with each progress call (SCRAMBLE: every 4 KB block): true
  // when the run is aborted (Esc now or earlier, also from a result screen
  // shown inside report()). The engine then ends the file's loop.
  virtual bool poll_abort() = 0;
  // A failure that stops the batch: show_error(error_number). `detail` says
  // what exactly failed ("TMP1.$$$: No space left on device"), for the
  // report; it is empty where the error number says it all.
  virtual void error(int error_number, std::string_view detail) = 0;
  // A temporary or failed output could not be deleted: out_text of message
  // 15 of the error-message group and "\n".
  virtual void report_undeletable() = 0;
  // Memory ran out during the file (its output is gone, the input as it
  // was): error 12, "Not enough free disk space or memory".
  virtual void out_of_memory() { error(error_no_space, ""); }
  // FGREP: line `line_no` (from 1) qualifies; `line` as read, its newline
  // included when it had one. Before its report text; a front end that
  // lists matches its own way (the command line's -l, -c, --plain) takes
  // them here.
  virtual void matched(std::int64_t line_no, std::string_view line) {
    (void)line_no;
    (void)line;
  }
  // The file was not processed to its end (a Ctrl-Z ended its text):
  // `notice` says where, and is in the report already. A front end without
  // a report to look at says it where it can, and its exit status counts it.
  virtual void not_to_its_end(std::string_view notice) { (void)notice; }
  // An engine over a stream is about to wait for more input: what the
  // driver holds for a reader (the report on a pipe) should go out now.
  virtual void input_waits() {}
};

}  // namespace textproc
