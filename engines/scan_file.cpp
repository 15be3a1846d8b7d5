#include <algorithm>
#include <cstdint>
#include <cstring>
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

// PRINT: how much of the complete lines read ahead (`ahead` bytes at
// `block`) goes to the report as one stretch: the lines before the first
// that ends in CR LF (the reader turns it into "\n"), within the reader's
// whole-line limit (a longer line is printed in pieces). 0: line by line.
std::size_t print_stretch(const char* block, std::size_t ahead) {
  std::size_t n = std::min(ahead, LineReader::whole_line_limit);
  const char* cr = block;
  while ((cr = static_cast<const char*>(std::memchr(cr, '\r', std::size_t(block + n - cr))))) {
    if (cr + 1 < block + ahead && cr[1] == '\n') {
      n = std::size_t(cr - block);
      break;
    }
    ++cr;
  }
  if (n == ahead) return n;
  const void* last = n > 0 ? memrchr(block, '\n', n) : nullptr;
  return last ? std::size_t(static_cast<const char*>(last) - block) + 1 : 0;
}

// The lines of `in` (`total` bytes, -1 for a stream) to FGREP or PRINT;
// `shown` names the input in an error. A stream is looked after at every
// line: its next line may be long in coming (fgrep -q has its answer).
int scan_lines(std::string_view name, ByteSource& in, std::int64_t total, const std::string& shown,
               const EngineParams& p, RunSink& sink) {
  sink.begin_file(name);
  std::optional<Fgrep> fgrep;
  if (p.code == code_fgrep) fgrep.emplace(p, sink, file_heading(name));

  LineReader reader(in, LineReader::whole_line_limit);
  const bool stream = total < 0;
  if (stream) reader.before_read([&sink] { sink.input_waits(); });
  constexpr int lines_per_look = 64;
  constexpr std::size_t bytes_per_look = 1024 * 1024;
  std::int64_t done = 0;
  int lines = lines_per_look - 1;  // the first line is looked after at once
  std::size_t bytes = 0;
  std::string_view line;
  bool aborted = false;
  while (total != 0) {
    std::size_t ahead = 0, same = 0;
    if (fgrep) {
      const std::int64_t at = reader.offset();
      if (const char* block = reader.whole_lines(ahead)) {
        same = fgrep->pass_block(block, ahead, at);
        reader.skip(same);
        done += std::int64_t(same);
        bytes += same;
        ++lines;
      }
    } else if (!p.progress_every_line && done > 0) {  // the first line is looked after alone
      if (const char* block = reader.whole_lines(ahead)) {
        same = print_stretch(block, ahead);
        if (same > 0) {
          sink.report_lines(std::string_view(block, same));
          reader.skip(same);
          done += std::int64_t(same);
          bytes += same;
          ++lines;
        }
      }
    }
    if (same == 0 || same < ahead) {
      if (!reader.next(line)) break;
      if (fgrep) fgrep->fgrep_line(line, reader.line_begins());
      else report_print_line(line, reader, sink);
      done += std::int64_t(line.size());
      bytes += line.size();
      ++lines;
    }
    if (lines >= lines_per_look || bytes >= bytes_per_look || p.progress_every_line || stream) {
      lines = 0;
      bytes = 0;
      if (!stream) sink.progress(std::min(done, total), total);
      if (sink.poll_abort()) {
        aborted = true;
        break;
      }
    }
  }
  if (reader.failed()) {
    sink.error(error_input, shown + ": " + fo::error_text(reader.error()));
    return 0;
  }
  if (!stream) {
    const std::int64_t whole = total == 0 ? 60 : total;
    sink.progress(whole, whole);
  }
  sink.end_file();
  // FGREP found nothing in what a Ctrl-Z cut off, PRINT printed none of it:
  // the report says so, as the transforms' do.
  const std::int64_t mark = reader.eof_mark_offset();
  if (!aborted && (stream ? reader.text_after_mark() : mark >= 0 && mark + 1 < total)) {
    if (fgrep) fgrep->report_heading();
    report_eof_mark(sink, p.eof_mark_notice, mark);
  }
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
