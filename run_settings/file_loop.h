#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"
#include "engines/run_outputs.h"
#include "engines/run_sink.h"
#include "engines/subprograms.h"

// One run over its files, the same for the screen and the command line: the
// report heading, the per-file dispatch to the subprogram's engine, the
// checks that keep the run's outputs off its own files and off the report,
// and the end line. Each front end says through RunFront where outputs go
// and how a refused file is told.
namespace textproc {

// A file of the run: the name to report and its host path.
struct RunFile {
  std::string name;
  std::string input;
};

// Where the output of a file goes.
struct FileOutput {
  bool temporary = false;  // a temporary file that replaces the input at the end
  std::string shown;       // otherwise the output as the front end names it
  std::string path;        // and its host path
  // Or a stream (the command line's standard output): the input is then
  // read as a stream too, and the run's outputs cannot clash.
  ByteSink* stream = nullptr;
};

class RunFront {
 public:
  virtual ~RunFront() = default;
  // The engines' sink of this run.
  virtual RunSink& sink() = 0;
  // Report text of the run's own (heading, end line).
  virtual void report_text(std::string_view text) = 0;
  // File `index` (from 0) of `count` is next; false stops the run before it.
  virtual bool start_file(std::size_t index, std::size_t count, const std::string& name) = 0;
  virtual FileOutput output_of(const RunFile& file) = 0;
  // A file refused before its engine ran: error `error_number`, `text` says
  // why (it begins with the file's name); `naming`, when not empty, is what
  // the screen's error window names.
  virtual void refuse(int error_number, const std::string& text, const std::string& naming) = 0;
  // PRINT: a file is through; its closing footer and form feed.
  virtual void end_printed_file() = 0;
  // True: the inputs of the engines that write no file are read as streams
  // (a FIFO as it comes), as the command line reads its FILEs.
  virtual bool reads_streams() const { return false; }
  // Whether the file counts as done, from the engine's result.
  virtual bool file_done(int go_on) { return go_on != 0; }
  // After each file: `done` says whether it was.
  virtual void end_file(bool done) = 0;
  // Asked when a file is through and before end_file: true lets the next
  // file, when small and replaced in place by a line engine, run through
  // its engine on another thread meanwhile (the screen's pause after each
  // file). What it tells is recorded and told at its own turn, in order;
  // its output stays a guarded temporary until then.
  virtual bool looks_ahead() { return false; }
};

// The largest input (bytes) that looks_ahead may run ahead: a larger file
// runs at its turn, so its bar grows and the keys act while it runs. A
// negative value runs none ahead.
inline std::int64_t run_ahead_most = 1 << 20;

// The texts of a file the run refuses.
std::string report_input_refusal(const std::string& name);
std::string report_output_refusal(const std::string& name, const std::string& output);
// `other`: the file of the run the output would overwrite.
std::string clash_refusal(const std::string& name, const std::string& output,
                          const Clash& other);

// The heading of the run's report (none for PRINT).
void report_heading(const Subprogram& sp, const EngineParams& p, RunFront& front);
// The line under the last file (none for PRINT).
void report_end_line(const Subprogram& sp, RunFront& front);

// One file through its engine, into `output` (a host path, or "" for a
// temporary file or no file); true when it was done. The copy of the
// password in `p` is wiped when the file is done.
bool run_one_file(const Subprogram& sp, const std::string& name, const std::string& input,
                  const FileOutput& output, EngineParams p, RunFront& front);

// Every file of the run in order while front.start_file lets it go on; a
// shortage of memory (sink().out_of_memory()) ends the run after that file.
// `report_path` is the host path of a report file (none when the report goes
// elsewhere): no file of the run may be it. True when every file was done.
bool run_files(const Subprogram& sp, const std::vector<RunFile>& files,
               const std::optional<std::string>& report_path, const EngineParams& p,
               RunFront& front);

// The same with the engines of up to `jobs` files at work at once (the
// command line's -j). Each engine tells a recording of its own, and a stream
// output goes into memory; the recordings are played into the front in the
// order of the files, so outputs, report and messages are those of
// run_files. The checks of the outputs come first, in order, as there.
// Where no output is a stream, the outputs' syncs and renames (OutputTail)
// run on threads of their own, several at once, while the engines go on
// with the next files (up to 16 wait); a file's result is its tail's. A run
// that stops (memory short) drops the tails of files after it, which stay
// as they were.
bool run_files_parallel(const Subprogram& sp, const std::vector<RunFile>& files,
                        const std::optional<std::string>& report_path, const EngineParams& p,
                        RunFront& front, unsigned jobs);

}  // namespace textproc
