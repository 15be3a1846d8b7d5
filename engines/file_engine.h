#pragma once
#include <string>
#include <string_view>

#include "engines/byte_stream.h"
#include "engines/engine_params.h"
#include "engines/run_sink.h"

// The per-file engines of the line-oriented subprograms. Paths are host
// paths (the driver translates DOS paths first); `name` is the file's name as
// the selection holds it, for the "File : " heading and the progress window.
//
// Both read the input as DOS text mode did (CR LF -> "\n", Ctrl-Z ends it),
// take every line whole whatever its length (one too long to hold is
// streamed), and call sink.poll_abort() every 64 lines or megabyte. Result: 0 = stop the batch (the sink
// got an error), nonzero = go on; an abort also returns 1, the driver then
// stops on its own (the run is marked aborted).
namespace textproc {

// Codes 1-7 (UNTAB, TAB, MUTA, STRIP BLANKS, TOUPPER, TOLOWER, TRUNCATE):
// reads `input_path`, writes every line's result to the output, then gives
// the output the input's times (date_time 0).
//
// Output: a fresh "TMP<n>.$$$" (created exclusively) beside `output_path`,
// renamed to it when complete (a file already there keeps its content until
// then, and after a failure or an abort), or with p.temporary beside the
// input, which at the end takes the input's permission bits and is renamed
// over the input (the input is never deleted first). After an abort the
// temporary file is deleted (sink.report_undeletable when that fails) and the
// input stays as it was. An input that changed while it was read (size or
// modification time), or whose name leads to another file by the end, is not
// replaced (error 7).
//
// Refused before any output exists: an input that cannot be opened or is no
// regular file (error 6); too little free space, total + 4096 >= free bytes
// (error 12); an output path naming the input itself (error 7). A failing
// create, write, close or replacement: error 7 with a detail text, the output
// is removed and the input stays as it was. A read error: error 6, the same.
// In temporary mode an input with text after its Ctrl-Z is not replaced
// (error 7): the text after the mark would be lost.
int process_file(std::string_view name, const std::string& input_path,
                 const std::string& output_path, const EngineParams& p, RunSink& sink);

// Codes 0 (FGREP: qualifying lines go to the report) and 8 (PRINT: every
// line goes to sink.report, where the driver's formatted printer takes it).
// Writes no file. begin_file() is where the driver resets the page state and
// remembers the file name for page headers; PRINT's closing footer and form
// feed are the driver's too, after end_file().
int scan_file(std::string_view name, const std::string& input_path, const EngineParams& p,
              RunSink& sink);

// The same engines over a stream (standard input, a pipe, a FIFO): `in` is
// read as it comes, with no size known, and each line's result is handed on
// before the engine waits for more input (the output flushed, then
// sink.input_waits()), so a filter keeps up with its writer and an endless
// input needs no room on any disk. A Ctrl-Z still ends the input; when text
// was seen after it the report says so, as for an output beside its input.
// A read error is error 6, a write error error 7 (with `out`'s reason).
int process_stream(std::string_view name, ByteSource& in, ByteSink& out, const EngineParams& p,
                   RunSink& sink);
int scan_stream(std::string_view name, ByteSource& in, const EngineParams& p, RunSink& sink);

}  // namespace textproc
