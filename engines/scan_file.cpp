#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engines/engine_output.h"
#include "engines/fgrep.h"
#include "engines/file_engine.h"
#include "engines/line_reader.h"
#include "engines/report_format.h"
#include "platform/fileops.h"

namespace textproc {

namespace fo = platform::fileops;

namespace {

// PRINT: a last line without its newline still ends its line, so that the
// next file's first line does not run on from it in the report.
void report_print_line(std::string_view line, const LineReader& reader, RunSink& sink) {
  if (line.empty() || line.back() == '\n' || !reader.input_done()) {
    sink.report(line);
    return;
  }
  std::string ended(line);
  ended += '\n';
  sink.report(ended);
}

}  // namespace

int scan_file(std::string_view name, const std::string& input_path, const EngineParams& p,
              RunSink& sink) {
  fo::File in = open_input(input_path, sink);
  if (!in.is_open()) return 0;
  const std::int64_t total = in.size();
  sink.begin_file(name);
  std::optional<Fgrep> fgrep;
  if (p.code == code_fgrep) fgrep.emplace(p, sink, file_heading(name));

  LineReader reader(in, std::size_t(p.linelength < 0 ? 0 : p.linelength) + 1);
  std::int64_t done = 0;
  int counter = 0;
  std::string_view line;
  while (total > 0 && reader.next(line)) {
    if (fgrep) fgrep->fgrep_line(line);
    else report_print_line(line, reader, sink);
    bool aborted = sink.poll_abort();
    done += std::int64_t(line.size());
    if (++counter > 100 || p.progress_every_line) {
      counter = 0;
      sink.progress(done, total);
    }
    if (aborted) break;
  }
  if (reader.failed()) {
    sink.error(error_input, input_path + ": " + fo::error_text(reader.error()));
    return 0;
  }
  const std::int64_t shown = total == 0 ? 60 : total;
  sink.progress(shown, shown);
  sink.end_file();
  return 1;
}

}  // namespace textproc
