/*
 * Runs one input file through the line engine and tells the sink of any failure. process_file()
 * opens the input, checks space and self-overwriting, then run_lines() carries lines from
 * LineReader through LineStep to OutputWriter. With p.temporary the result goes to a temporary
 * file in the input's real directory and replaces the input as the last step; otherwise it goes
 * straight to output_path. The return is 0 after an error and 1 otherwise, even after an abort.
 */
#include <cstdint>

#include "platform/fileops.h"
#include "textproc/engines/file_engine.h"
#include "textproc/engines/line_reader.h"
#include "textproc/engines/line_step.h"
#include "textproc/engines/output_writer.h"
#include "textproc/engines/report_format.h"

namespace textproc {

namespace fo = platform::fileops;

namespace {

std::string failure(const std::string& path, int err) { return path + ": " + fo::error_text(err); }

// The output being written. Whatever fails, it is removed and the input
// stays as it was; a temporary one is guarded against fatal signals.
struct Output {
  fo::File file;
  std::string path;
  bool temporary = false;

  bool open(const std::string& input_path, const std::string& output_path, bool temp, int& err) {
    temporary = temp;
    if (!temp) {
      path = output_path;
      file = fo::create(path, err);
      return file.is_open();
    }
    file = fo::create_temp(fo::real_dir_of(input_path), path, err);
    if (file.is_open()) fo::guard_temp(path);
    return file.is_open();
  }

  // Deletes the output; message 15 goes to the report when that fails.
  void discard(RunSink& sink) {
    // The guard is lifted last, so a temporary file stays covered until its removal has been
    // tried.
    file.close();
    if (fo::remove(path) != 0) sink.report_undeletable();
    if (temporary) fo::unguard_temp();
  }

  int fail(RunSink& sink, int error_number, const std::string& detail) {
    discard(sink);
    sink.error(error_number, detail);
    return 0;
  }
};

struct LoopResult {
  bool aborted = false;
};

// The line loop: read, transform, write, poll the keys, move the bar.
LoopResult run_lines(LineReader& reader, LineStep& step, OutputWriter& writer,
                     std::int64_t total, RunSink& sink) {
  LoopResult r;
  if (total <= 0) return r;
  std::int64_t done = 0;
  int counter = 0;
  char* line = nullptr;
  std::size_t len = 0;
  while (reader.next(line, len)) {
    step.apply(line, len, writer);
    r.aborted = sink.poll_abort();
    done += std::int64_t(len);
    if (++counter > 100) {
      counter = 0;
      sink.progress(done, total);
    }
    if (r.aborted || writer.failed()) break;
  }
  return r;
}

}  // namespace

int process_file(std::string_view name, const std::string& input_path,
                 const std::string& output_path, const EngineParams& p, RunSink& sink) {
  sink.begin_file(name);
  const std::string heading = file_heading(name);
  int err = 0;
  fo::File in = fo::open_read(input_path, err);
  if (!in.is_open()) {
    sink.error(error_input, failure(input_path, err));
    return 0;
  }
  const std::int64_t total = in.size();

  const std::string space_path = p.temporary ? fo::real_dir_of(input_path) : output_path;
  const std::int64_t free = fo::free_bytes(space_path);
  // A negative figure skips this check. Otherwise an input of 10000 bytes needs at least 14097
  // free.
  if (free >= 0 && total + 4096 >= free) {
    sink.error(error_no_space, "");
    return 0;
  }
  // This comes before the output is opened, since creating it could destroy the input.
  if (!p.temporary && fo::same_file(input_path, output_path)) {
    sink.error(error_output, output_path + ": the output would overwrite its own input");
    return 0;
  }
  Output out;
  if (!out.open(input_path, output_path, p.temporary, err)) {
    sink.error(error_output, failure(p.temporary ? space_path + "/TMP<n>.$$$" : output_path, err));
    return 0;
  }
  if (p.code != code_muta) {
    sink.report(heading);
    sink.report("\n");
  }

  // The limit includes the newline: a linelength of 80 reads pieces of up to 81 characters, and a
  // negative one counts as 0.
  LineReader reader(in, std::size_t(p.linelength < 0 ? 0 : p.linelength) + 1);
  OutputWriter writer(out.file);
  LineStep step(p, sink, heading);
  const LoopResult loop = run_lines(reader, step, writer, total, sink);

  if (reader.failed()) return out.fail(sink, error_input, failure(input_path, reader.error()));
  if (!writer.flush()) return out.fail(sink, error_output, failure(out.path, out.file.error()));
  const std::int64_t shown = total == 0 ? 60 : total;
  sink.progress(shown, shown);
  sink.end_file();
  // A file that replaces its input must be on the disk before the rename.
  if ((out.temporary && !loop.aborted && !out.file.sync()) || !out.file.close())
    return out.fail(sink, error_output, failure(out.path, out.file.error()));
  in.close();
  // The times are copied before the rename, while input_path still names the old file.
  if (p.date_time == 0) fo::copy_times(input_path, out.path);
  // A separate output is finished here, so after an abort the part already written is kept.
  if (!out.temporary) return 1;

  if (loop.aborted) {
    out.discard(sink);
    return 1;
  }
  const std::int64_t mark = reader.eof_mark_offset();
  // Reading stopped at the mark, so a replacement would lose whatever follows it. With a total of
  // 10, a mark at offset 9 passes and one at 5 is refused.
  if (mark >= 0 && mark + 1 < total)
    return out.fail(sink, error_output,
                    input_path + ": text follows the end-of-file mark (Ctrl-Z); kept as it was");
  if (int rc = fo::replace_file(out.path, input_path); rc != 0)
    return out.fail(sink, error_output, failure(input_path, rc));
  fo::unguard_temp();
  return 1;
}

}  // namespace textproc
