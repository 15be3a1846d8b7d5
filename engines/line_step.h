#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engines/engine_params.h"
#include "engines/muta.h"
#include "engines/output_writer.h"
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
  void apply(char* line, std::size_t len, OutputWriter& out, bool cr_lf = false);

 private:
  const EngineParams& p_;
  TabParams tab_;
  LineRule line_;  // the subprogram's (subprograms.cpp)
  std::optional<Muta> muta_;
  std::size_t room_;  // bytes any result of a line needs
};

}  // namespace textproc
