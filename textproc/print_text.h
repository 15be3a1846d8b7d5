#pragma once
#include <string>
#include <string_view>

// Report text on its way to the report file or the printer.
namespace textproc {

// The wrapped form of `text` in `out` (print_buf): a text longer than
// rightmargin + 1 gets a newline and leftmargin blanks after every
// rightmargin characters copied (the blanks do not count).
void wrap_text(std::string_view text, int leftmargin, int rightmargin, std::string& out);

// One report text to out_stream, wrapped at RIGHTMARGIN. (The page layout
// of PRINT comes with the formatted printing.)
void print_text(std::string_view text);

}  // namespace textproc
