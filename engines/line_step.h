#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engines/engine_params.h"
#include "engines/muta.h"
#include "engines/output_writer.h"
#include "engines/pattern.h"
#include "engines/run_sink.h"
#include "engines/subprograms.h"

// What process_file does with one line, by the subprogram's line rule: the
// result goes straight into the output buffer.
namespace textproc {

class LineStep {
 public:
  LineStep(const EngineParams& p, RunSink& sink, const std::string& heading);
  // The line is writable in place (the reader's buffer).
  // cr_lf: the line ended in CR LF in the file; the result's newline is
  // written as CR LF again, so a DOS file keeps its line ends.
  // begins / ends: false for the pieces of a line too long to be held whole
  // (LineReader::whole_line_limit); they are handled as one line, streamed.
  void apply(char* line, std::size_t len, OutputWriter& out, bool cr_lf = false,
             bool begins = true, bool ends = true);

  // Whole raw lines (LineReader::whole_lines) that this subprogram leaves as
  // they are, or changes in place without changing their length: how many
  // bytes from the start, always a whole number of lines, may be written
  // as they stand now. The lines are counted as if applied.
  std::size_t pass_block(char* data, std::size_t len);

  // A notice about the file follows in the report: MUTA, which reports its
  // heading only at the first match, reports it now so the notice names its file.
  void before_notice() {
    if (muta_) muta_->report_heading();
  }

 private:
  void apply_piece(char* line, std::size_t len, OutputWriter& out, bool cr_lf, bool begins,
                   bool ends);
  void write_line_end(OutputWriter& out, bool cr_lf);

  const EngineParams& p_;
  TabParams tab_;
  LineRule line_;  // the subprogram's (subprograms.cpp)
  std::optional<Muta> muta_;
  std::size_t room_;  // bytes any result of a line needs
  // A block never needs a line-by-line look for this pattern (no line end in it).
  bool muta_blocks_ = false;
  // A long line streamed in pieces: STRIP BLANKS' blanks and tabs not yet
  // known to be trailing, as runs (a blank or tab and its count), and
  // whether the leading ones are still being dropped; TAB's column.
  std::vector<std::pair<char, std::uint64_t>> held_;
  bool leading_ = true;
  std::size_t column_ = 0;
};

}  // namespace textproc
