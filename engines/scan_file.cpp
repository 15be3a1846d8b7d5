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

// The lines of `in` (`total` bytes, -1 for a stream) to FGREP or PRINT;
// `shown` names the input in an error.
int scan_lines(std::string_view name, ByteSource& in, std::int64_t total, const std::string& shown,
               const EngineParams& p, RunSink& sink) {
  sink.begin_file(name);
  std::optional<Fgrep> fgrep;
  if (p.code == code_fgrep) fgrep.emplace(p, sink, file_heading(name));

  LineReader reader(in, std::size_t(p.linelength < 0 ? 0 : p.linelength) + 1);
  if (total < 0) reader.before_read([&sink] { sink.input_waits(); });
  std::int64_t done = 0;
  int counter = 0;
  std::string_view line;
  while (total != 0 && reader.next(line)) {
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
    sink.error(error_input, shown + ": " + fo::error_text(reader.error()));
    return 0;
  }
  if (total >= 0) {
    const std::int64_t whole = total == 0 ? 60 : total;
    sink.progress(whole, whole);
  }
  sink.end_file();
  return 1;
}

}  // namespace

int scan_file(std::string_view name, const std::string& input_path, const EngineParams& p,
              RunSink& sink) {
  fo::File in = open_input(input_path, sink);
  if (!in.is_open()) return 0;
  FileSource source(in);
  return scan_lines(name, source, in.size(), input_path, p, sink);
}

int scan_stream(std::string_view name, ByteSource& in, const EngineParams& p, RunSink& sink) {
  return scan_lines(name, in, -1, std::string(name), p, sink);
}

}  // namespace textproc
