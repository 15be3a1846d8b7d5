#pragma once
#include <cstddef>

// Newlines found many bytes at a time: counted for FGREP's and MUTA's line
// numbers, and whole runs of short lines passed at once for the viewer's
// line index.
namespace textproc {

// The newlines in s[0..n): 32 bytes at a time where the processor has AVX2,
// else 16.
std::size_t count_newlines(const char* s, std::size_t n);

// Up to `lines` whole lines from the start of s[0..n), every one of them at
// most `short_line` bytes long, newline included (counted from s for the
// first): how many bytes and lines they take. The stretch is passed in
// windows of 256 bytes, one count each; it stops at a window without a
// newline (a line there may be longer) and before the last part window, so
// the caller takes the next line its own way. The bytes end just past a
// newline, or are 0.
constexpr std::size_t short_line = 511;
struct ShortLines {
  std::size_t bytes = 0, lines = 0;
};
ShortLines skip_short_lines(const char* s, std::size_t n, std::size_t lines);

}  // namespace textproc
