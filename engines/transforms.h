#pragma once
#include <cstddef>
#include <string_view>

#include "engines/engine_params.h"

// The line transforms of UNTAB, TAB, STRIP BLANKS, TOUPPER, TOLOWER and
// TRUNCATE. A line is a run of bytes that normally ends with "\n" (the last
// line of a file and the pieces of an over-long line may lack it); a NUL byte
// is an ordinary character. Results go into a buffer the caller provides, so
// nothing is allocated per line; the capacity each needs is stated.
namespace textproc {

enum class TabMode { expand, compress };  // UNTAB, TAB

// Bytes `out` must hold for tab_convert of a line of `len` bytes.
std::size_t tab_capacity(std::size_t len, const TabParams& p);

// Expand: tabs become blanks up to the next stop (stops at multiples of
// tab_width, columns from 0). When the expansion reaches linelength columns
// before the input ends, the line is returned unchanged, tabs and all; the
// last tab may carry the result past linelength by up to tab_width-1.
// Compress: runs of two or more blanks that reach a tab stop become tabs;
// every input byte counts one column (an existing tab too); trailing blanks
// and single blanks stay; with embspace, blanks between a quote and the next
// same quote stay. The result is never longer than the input.
// Returns `line` itself when unchanged, else a view of `out`.
std::string_view tab_convert(std::string_view line, TabMode mode, const TabParams& p, char* out);

// Compress for a piece of a line too long to be held whole: `column` is
// where the piece begins and receives where it ends. A run of blanks that
// crosses into the next piece is taken as trailing, so it stays as it is.
std::string_view tab_compress_piece(std::string_view piece, const TabParams& p, char* out,
                                    std::size_t& column);

// STRIP BLANKS mode 0: the line past its leading blanks and tabs.
std::string_view strip_leading(std::string_view line);
// STRIP BLANKS mode 1: the line cut at its first newline, trailing blanks and
// tabs removed, and "\n" appended. `out` holds line.size()+1 bytes; it may be
// line.data() itself when one more byte follows the line.
std::string_view strip_trailing(std::string_view line, char* out);

// TRUNCATE: cut at the first newline; longer than trunc_length -> its first
// trunc_length bytes; shorter with trunc_fill -> padded with trunc_fill_char;
// then "\n". `out` holds max(line.size(), trunc_length)+1 bytes (it may be
// line.data() with that room).
std::string_view truncate_line(std::string_view line, const TruncParams& p, char* out);

// TOUPPER / TOLOWER, in place: only a-z / A-Z change; bytes 128-255 stay.
void to_upper(char* s, std::size_t n);
void to_lower(char* s, std::size_t n);

}  // namespace textproc
