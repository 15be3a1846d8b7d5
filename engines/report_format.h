#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/run_sink.h"

// Pieces of report text the engines share.
namespace textproc {

// The per-file heading "File : " + name.
std::string file_heading(std::string_view name);

// Room format_line_number needs.
constexpr std::size_t line_number_room = 32;
// `n` right-aligned in 5 columns, then " : ". Numbers beyond 99999 simply
// take more columns. Returns the length written to `out`.
std::size_t format_line_number(std::int64_t n, char* out);

// A numbered report line of MUTA or FGREP. The last line of a file without a
// newline and the pieces of an over-long line get one in the report, or the
// next report text would run on behind them.
void report_line(RunSink& sink, std::string_view text);
// The same for a line whose tabs were expanded (report_tabbed).
void report_line(RunSink& sink, std::string_view raw, std::string_view expanded, int tab_width);

// A Ctrl-Z ended the text with more after it, at byte offset `mark` (from
// 0): `notice` and the byte's number (from 1) as a report line, and the
// sink learns that the file was not processed to its end. Every engine
// that reads lines says it, so a Ctrl-Z never cuts a file silently.
void report_eof_mark(RunSink& sink, const std::string& notice, std::int64_t mark);

}  // namespace textproc
