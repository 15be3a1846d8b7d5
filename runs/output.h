#pragma once
#include <string>
#include <string_view>

#include "runs/run_state.h"

// The single path of report text (screen image, report file, printer) and the
// result screen.
namespace textproc {

// Start-up: the file-exists and printer question forms.
void create_output_forms();

// The report output of `run`: its state is the run's (run_state.h).
int out_open(RunContext& run);                        // 1 go ahead, 0 refused
void out_text(RunContext& run, std::string_view text);  // one piece of report text
// The same, shown on the result screen as `shown` (the report file and the
// printer get `text`); both have the same line ends.
void out_text(RunContext& run, std::string_view text, std::string_view shown);
void out_close(RunContext& run);
// A write to the report file or printer failed: the error window names the
// destination (unless the user gave up waiting with Esc) and the run stops.
void report_stream_failed(RunContext& run);
// The report of `run` to scroll through; Esc aborts the run.
void result_screen(RunContext& run);

}  // namespace textproc
