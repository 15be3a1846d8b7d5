#pragma once
#include <ostream>
#include <string>

#include "cli/report_writer.h"
#include "engines/engine_params.h"
#include "engines/run_sink.h"

// The engines' sink on the command line: report text to the report writer,
// failures as one line each on standard error. Nothing is polled: a run
// ends by itself, or by a signal.
namespace cli {

class CliSink : public textproc::RunSink {
 public:
  CliSink(ReportWriter& report, std::ostream& err, const textproc::ScrambleParams& notices)
      : report_(report), err_(err), notices_(notices) {}

  // The name the next messages are about.
  void set_current(const std::string& name) { current_ = name; }
  // A file that could not be done (an error, or a skip of SCRAMBLE/UNSCRAMBLE).
  bool file_failed() const { return file_failed_; }
  void clear_failure() { file_failed_ = false; }
  // A message about the current file that no engine gave: "texmill: NAME: text".
  void complain(std::string_view text);

  void begin_file(std::string_view name) override;
  void report(std::string_view text) override;
  void progress(std::int64_t, std::int64_t) override {}
  void end_file() override {}
  bool poll_abort() override { return false; }
  void error(int error_number, std::string_view detail) override;
  void report_undeletable() override;
  void out_of_memory() override { complain("out of memory"); }

 private:
  ReportWriter& report_;
  std::ostream& err_;
  const textproc::ScrambleParams& notices_;
  std::string current_;
  bool file_failed_ = false;
};

// "texmill: " + text + "\n" on `err`.
void say(std::ostream& err, std::string_view text);

}  // namespace cli
