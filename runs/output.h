#pragma once
#include <string>
#include <string_view>

// The single path of report text (screen image, report file, printer) and the
// result screen.
namespace textproc {

// Start-up: the file-exists and printer question forms.
void create_output_forms();

int out_open();                        // 1 go ahead, 0 refused
void out_text(std::string_view text);  // one piece of report text
void out_close();
// A write to the report file or printer failed: the error window names the
// destination (unless the user gave up waiting with Esc) and the run stops.
void report_stream_failed();
void result_screen();

}  // namespace textproc
