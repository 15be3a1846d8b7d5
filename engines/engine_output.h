#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engines/engine_params.h"
#include "engines/run_sink.h"
#include "platform/fileops.h"

// The output file of an engine that writes one (process_file,
// scramble_file), so that every such engine keeps the same promises: the
// checks come before anything is created, a failed output is removed, a
// temporary output replaces its input only when it is complete, and the
// input is never deleted first.
namespace textproc {

// "path: reason" for the report.
std::string failure_text(const std::string& path, int err);

// Opens an engine's input; one that cannot be opened is reported as error 6
// and the returned file is not open.
platform::fileops::File open_input(const std::string& input_path, RunSink& sink);

// Checks made before any output exists: total + 4096 >= the free bytes where
// the output goes (error 12); an output path naming the input itself, also
// through a link (error 7). 1 = go ahead, 0 = refused (reported).
int may_start(const std::string& input_path, const std::string& output_path, bool temporary,
              std::int64_t total, RunSink& sink);

struct EngineOutput {
  platform::fileops::File file;
  std::string path;          // the file being written
  std::string target;        // where it goes when complete ("" in temporary mode)
  bool temporary = false;
  bool target_existed = false;
  platform::fileops::Stamp input_stamp;  // the input as it stood when the output began

  EngineOutput() = default;
  EngineOutput(const EngineOutput&) = delete;
  EngineOutput& operator=(const EngineOutput&) = delete;
  // Moved on with its guard (OutputTail): the moved-from one owns nothing.
  EngineOutput(EngineOutput&& other) noexcept;
  EngineOutput& operator=(EngineOutput&&) = delete;
  // An output neither discarded nor put in place (the engine was left by an
  // exception: memory ran out) is removed, so no temporary stays behind.
  ~EngineOutput();

  // Creates a fresh "TMP<n>.$$$": with `temp` beside the input (where it can
  // be renamed over it), else beside `output_path` (which must be missing or
  // a regular file, never a symbolic link), so that an existing output keeps
  // its content until the new one is complete. Guarded against fatal
  // signals. `in` is the open input, whose stamp is taken here.
  // 1 = created; 0 = error 7 reported, nothing created.
  int open(const std::string& input_path, const platform::fileops::File& in,
           const std::string& output_path, bool temp, RunSink& sink);
  // Deletes the output being written; message 15 goes to the report when that fails.
  void discard(RunSink& sink);
  // discard(), then the error that stops the batch; returns 0.
  int fail(RunSink& sink, int error_number, const std::string& detail);
  // Closes the output, first forcing a complete one to the disk (it is about
  // to replace a file). 1 = done; 0 = error 7, output removed.
  int close(bool aborted, RunSink& sink);
  // After close(). Temporary mode: the output takes the input's permission
  // bits and is renamed over it, unless the input (`in`, still open) changed
  // while it was read or its name now leads to another file: then the input
  // is left alone, the output removed and error 7 reported. After an abort
  // the output is deleted and the input stays. Otherwise the output is
  // renamed to its name, taking an existing file's permission bits; after an
  // abort an existing file keeps its content (a partial output is kept only
  // where there was none). Returns the engine's result (1 = go on, 0 = error
  // 7 reported).
  // With a `backup_suffix` (temporary mode), the input is first kept under
  // its name + it.
  int put_in_place(const std::string& input_path, const platform::fileops::File& in,
                   bool aborted, RunSink& sink, const std::string& backup_suffix = "");

 private:
  void unguard();

  bool pending_ = false;  // created, and neither discarded nor put in place
  int guard_ = -1;        // its slot in the signal cleanup's list
  std::string becomes_;   // the file it is to replace or become
};

// What is left of a file engine's work once the output is written whole:
// the sync, the note of text after a Ctrl-Z, the input's times and putting
// the output in place (EngineOutput::close, put_in_place). A run over many
// files may do it on another thread (EngineParams::later), so that the
// disk's wait for one output overlaps the work on the next file; the output
// stays guarded against fatal signals until then, and the input open.
struct OutputTail {
  OutputTail(EngineOutput&& o, platform::fileops::File&& i, std::string path)
      : out(std::move(o)), in(std::move(i)), input_path(std::move(path)) {}

  EngineOutput out;
  platform::fileops::File in;
  std::string input_path;
  bool aborted = false;
  bool copy_times = false;  // DATE_TIME 0 and complete: the output gets the input's times
  std::optional<std::string> eof_mark_note;  // the notice of text after a Ctrl-Z, when so
  std::int64_t eof_mark_offset = 0;
  bool refuse_cut_short = false;  // in place and cut short by a Ctrl-Z: the input stays
  std::string backup_suffix;

  // The engine's result, as the engine itself would return it: 1 = go on,
  // 0 = error 7 reported and the output removed.
  int finish(RunSink& sink);
};

// An engine's last step: the tail is handed to `p.later` when the run takes
// it (the result then waits for its finish), else finished here.
int finish_output(std::unique_ptr<OutputTail> tail, const EngineParams& p, RunSink& sink);

}  // namespace textproc
