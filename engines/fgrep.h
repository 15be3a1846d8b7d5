#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"
#include "engines/pattern.h"
#include "engines/run_sink.h"

// FGREP: lists the lines that satisfy a condition of up to three search
// strings joined by AND/OR with a grouping.
namespace textproc {

// The condition as the report heading shows it: "1 OR 2 OR 3",
// "1 AND 2 AND 3", "(1 AND 2) OR 3", "1 OR (2 AND 3)", ...
std::string fgrep_expression(bool op1, bool op2, bool group);

// The condition evaluated on the three hits, grouped as the expression reads.
bool fgrep_qualifies(const std::array<bool, 3>& hit, bool op1, bool op2, bool group);

// Labels of the FGREP report heading (notice group messages 0, 11, 12, 13, 21).
struct FgrepHeadingTexts {
  std::string_view title, label1, label2, label3, expression_label;
};
// The heading's pieces, for out_text in order: title, "\n", "\n"; label 1,
// string 1, "\n"; label 2, string 2, "\n"; label 3, string 3, "\n";
// expression label, expression, "\n", "\n" (strings as typed).
std::vector<std::string> fgrep_heading(const FgrepHeadingTexts& texts, const FgrepParams& p);

// One file's FGREP state: the line count and the heading shown at the first
// qualifying line only.
class Fgrep {
 public:
  Fgrep(const EngineParams& p, RunSink& sink, std::string heading);

  // Counts the line and reports it when it qualifies: the line number in 5
  // columns, " : " and the line, laid out together by the tab expansion.
  // Every non-blank string is searched; blank ones never hit.
  // A piece of a line too long to hold whole (begins false after its
  // first) is searched and reported on its own but counts no new line.
  void fgrep_line(std::string_view line, bool begins = true);
  // The "File : " heading, unless it was reported already: before a notice
  // about a file without matches, which would otherwise name no file.
  void report_heading();
  std::int64_t line_no() const { return line_no_; }

  // Whole raw lines starting at file offset `offset`: how many bytes from
  // the start hold no line that can qualify (every one of them is counted).
  // A line qualifies only where some string hits, so the stretch is searched
  // whole, string by string, and the lines are counted only up to a hit.
  std::size_t pass_block(const char* data, std::size_t len, std::int64_t offset);

 private:
  RunSink& sink_;
  std::string heading_;
  TabParams tab_;
  bool op1_, op2_, group_;
  std::array<std::unique_ptr<Pattern>, 3> patterns_;  // null for a blank string
  std::int64_t line_no_ = 0;
  bool file_header_done_ = false;
  bool blocks_ = true;  // no string holds a line end, so lines can be searched together
  // Per string, the file offset of its next hit found ahead, or -1 when
  // none lies before searched_to_.
  std::array<std::int64_t, 3> next_hit_{-1, -1, -1};
  std::array<std::int64_t, 3> searched_to_{-1, -1, -1};
  std::vector<char> line_buf_;    // number, " : " and the line
  std::vector<char> report_buf_;  // the same after tab expansion
};

}  // namespace textproc
