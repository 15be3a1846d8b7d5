#pragma once
#include <cstdint>
#include <string>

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
  std::string path;
  bool temporary = false;

  // Creates `output_path`, or with `temp` a fresh "TMP<n>.$$$" beside the
  // input (where it can be renamed over it), guarded against fatal signals.
  // 1 = created; 0 = error 7 reported, nothing created.
  int open(const std::string& input_path, const std::string& output_path, bool temp,
           RunSink& sink);
  // Deletes the output; message 15 goes to the report when that fails.
  void discard(RunSink& sink);
  // discard(), then the error that stops the batch; returns 0.
  int fail(RunSink& sink, int error_number, const std::string& detail);
  // Closes the output, first forcing a complete temporary one to the disk
  // (it is about to replace its input). 1 = done; 0 = error 7, output removed.
  int close(bool aborted, RunSink& sink);
  // After close(): a temporary output takes the input's permission bits and
  // is renamed over it; after an abort it is deleted instead and the input
  // stays. Returns the engine's result (1 = go on, 0 = error 7 reported).
  // With a `backup_suffix`, the input is first kept under its name + it.
  int put_in_place(const std::string& input_path, bool aborted, RunSink& sink,
                   const std::string& backup_suffix = "");
};

}  // namespace textproc
