#pragma once
#include <string_view>

#include "engines/page_layout.h"
#include "runs/run_state.h"

// Report text on its way to the report file or the printer: PRINT's lines
// laid out on pages when FORMATPRINT is on, everything else only wrapped at
// the right margin. The layout itself is engines/page_layout.h.
namespace textproc {

// The destination of a run is open (SCRFILPRT 2 or 3): the print settings
// of this run and its buffers, sized once for the longest report text.
void print_open(RunContext& run);
// The run's output ends: the buffers go.
void print_close(RunContext& run);

// One report text to the run's out_stream.
void print_text(RunContext& run, std::string_view text);

// A file of the run begins (page state reset, its name for the headers).
void print_file_start(RunContext& run, std::string_view name);
// A file printed by PRINT is done: the closing footer and form feed of a
// formatted print on the report file or the printer.
void print_file_end(RunContext& run);

}  // namespace textproc
