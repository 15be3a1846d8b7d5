#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"
#include "engines/pattern.h"
#include "engines/run_sink.h"

// MUTA: every match of the search text is replaced by the replacement text.
namespace textproc {

struct Replaced {
  std::string_view text;  // the line to write
  bool matched = false;   // the line had a match (and is reported)
};

// Replaces the matches of `pattern` in `line`, left to right, never
// overlapping and never searching inserted text again. Whenever the result
// would pass `linelength` (compared as unsigned; the line's own newline
// counts) the line is returned unchanged. `out` holds linelength bytes;
// the result is `line` itself or a view of `out`.
Replaced replace_matches(std::string_view line, const Pattern& pattern,
                         std::string_view replacement, std::size_t linelength, char* out);

// One file's MUTA state: the line count and the heading shown at the first
// match only.
class Muta {
 public:
  // search_text and replace_text of `p` as typed: the quotes come off here.
  Muta(const EngineParams& p, RunSink& sink, std::string heading);

  // Counts the line; when it has a match, reports the heading (first time),
  // the line number in 5 columns, " : " and the new line with its tabs
  // expanded. Returns the line to write (`out` as for replace_matches).
  std::string_view replace_line(std::string_view line, char* out);
  std::int64_t line_no() const { return line_no_; }
  // The "File : " heading, unless it was reported already: before a notice
  // about a file without matches, which would otherwise name no file.
  void report_heading();

  // Where the search text first occurs in a stretch of whole lines (npos:
  // nowhere), and the count of lines passed over without a match.
  std::size_t first_match(std::string_view lines) const { return pattern_.find(lines); }
  void skip_lines(std::string_view lines);

 private:
  RunSink& sink_;
  std::string heading_;
  TabParams tab_;
  Pattern pattern_;
  std::string replacement_;
  std::size_t linelength_;
  std::int64_t line_no_ = 0;
  bool file_header_done_ = false;
  std::vector<char> report_buf_;
};

// The MUTA report heading's pieces, for out_text in order: title, "\n",
// "\n", search label, search text, "\n", replace label, replacement, "\n",
// "\n" (texts as typed). The labels are messages 1, 9 and 10 of the notice group.
std::vector<std::string> muta_heading(std::string_view title, std::string_view search_label,
                                      std::string_view search_text,
                                      std::string_view replace_label,
                                      std::string_view replace_text);

}  // namespace textproc
