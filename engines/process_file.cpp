#include <algorithm>
#include <cstdint>
#include <string>

#include "engines/engine_output.h"
#include "engines/failure_texts.h"
#include "engines/file_engine.h"
#include "engines/line_reader.h"
#include "engines/line_step.h"
#include "engines/output_writer.h"
#include "engines/report_format.h"
#include "platform/fileops.h"

namespace textproc {

namespace fo = platform::fileops;

namespace {

// The line loop: read, transform, write, poll the keys, move the bar.
// Stretches of lines the subprogram leaves as they are go out in one piece;
// the keys and the bar are looked at every few dozen lines or after a
// megabyte, never less often than a key needs. Returns true when the run
// was aborted.
// `total` is -1 for a stream, whose size is not known.
bool run_lines(LineReader& reader, LineStep& step, OutputWriter& writer, std::int64_t total,
               RunSink& sink) {
  if (total == 0) return false;
  constexpr int lines_per_look = 64;
  constexpr std::size_t bytes_per_look = 1024 * 1024;
  std::int64_t done = 0;
  int lines = lines_per_look - 1;  // the first line is looked after at once
  std::size_t bytes = 0;
  char* line = nullptr;
  std::size_t len = 0;
  for (;;) {
    std::size_t ahead = 0, same = 0;
    if (char* block = reader.whole_lines(ahead)) {
      same = step.pass_block(block, ahead);
      if (same > 0) {
        writer.write(std::string_view(block, same));
        reader.skip(same);
        done += std::int64_t(same);
        bytes += same;
        ++lines;
      }
    }
    if (same == 0 || same < ahead) {
      if (!reader.next(line, len)) break;
      step.apply(line, len, writer, reader.ended_in_cr_lf(), reader.line_begins(),
                 reader.line_ends());
      done += std::int64_t(len);
      bytes += len;
      ++lines;
    }
    if (lines >= lines_per_look || bytes >= bytes_per_look) {
      lines = 0;
      bytes = 0;
      sink.progress(std::min(done, total), total);
      if (sink.poll_abort()) return true;
    }
    if (writer.failed()) return false;
  }
  return false;
}

// DOS stopped reading at Ctrl-Z; replacing the input must not drop what
// follows the mark.
bool text_after_eof_mark(std::int64_t eof_mark, std::int64_t total) {
  return eof_mark >= 0 && eof_mark + 1 < total;
}

}  // namespace

int process_stream(std::string_view name, ByteSource& in, ByteSink& out, const EngineParams& p,
                   RunSink& sink) {
  sink.begin_file(name);
  const std::string heading = file_heading(name);
  if (p.code != code_muta) {
    sink.report(heading);
    sink.report("\n");
  }
  LineReader reader(in, LineReader::whole_line_limit);
  OutputWriter writer(out);
  reader.before_read([&] {
    if (writer.flush()) out.flush();
    sink.input_waits();
  });
  LineStep step(p, sink, heading);
  const bool aborted = run_lines(reader, step, writer, -1, sink);
  const std::string shown(name);
  if (reader.failed()) {
    sink.error(error_input, failure_text(shown, reader.error()));
    return 0;
  }
  if (!writer.flush() || !out.flush()) {
    sink.error(error_output, failure_text(shown, out.error()));
    return 0;
  }
  sink.end_file();
  if (!aborted && reader.text_after_mark()) {
    step.before_notice();
    report_eof_mark(sink, p.eof_mark_notice, reader.eof_mark_offset());
  }
  return 1;
}

int process_file(std::string_view name, const std::string& input_path,
                 const std::string& output_path, const EngineParams& p, RunSink& sink) {
  sink.begin_file(name);
  const std::string heading = file_heading(name);
  fo::File in = open_input(input_path, sink);
  if (!in.is_open()) return 0;
  const std::int64_t total = in.size();
  if (!may_start(input_path, output_path, p.temporary, total, sink)) return 0;
  EngineOutput out;
  if (!out.open(input_path, in, output_path, p.temporary, sink)) return 0;
  if (p.code != code_muta) {
    sink.report(heading);
    sink.report("\n");
  }

  LineReader reader(in, LineReader::whole_line_limit);
  OutputWriter writer(out.file);
  LineStep step(p, sink, heading);
  const bool aborted = run_lines(reader, step, writer, total, sink);

  if (reader.failed()) return out.fail(sink, error_input, failure_text(input_path, reader.error()));
  if (!writer.flush()) return out.fail(sink, error_output, failure_text(out.path, out.file.error()));
  const std::int64_t shown = total == 0 ? 60 : total;
  sink.progress(shown, shown);
  sink.end_file();
  const bool cut_short = !aborted && text_after_eof_mark(reader.eof_mark_offset(), total);
  auto tail = std::make_unique<OutputTail>(std::move(out), std::move(in), input_path);
  if (cut_short && !tail->out.temporary) {
    step.before_notice();
    tail->eof_mark_note = p.eof_mark_notice;
    tail->eof_mark_offset = reader.eof_mark_offset();
  }
  tail->refuse_cut_short = cut_short && tail->out.temporary;
  tail->aborted = aborted;
  tail->copy_times = p.date_time == 0 && !aborted;
  tail->backup_suffix = p.backup_suffix;
  return finish_output(std::move(tail), p, sink);
}

}  // namespace textproc
