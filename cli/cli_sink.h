#pragma once
#include <ostream>
#include <string>

#include "cli/report_writer.h"
#include "cli/request.h"
#include "engines/engine_params.h"
#include "engines/run_sink.h"

// The engines' sink on the command line: report text to the report writer,
// failures as one line each on standard error. Nothing is polled: a run
// ends by itself, or by a signal.
namespace cli {

class Progress;

class CliSink : public textproc::RunSink {
 public:
  CliSink(ReportWriter& report, std::ostream& err, const textproc::ScrambleParams& notices)
      : report_(report), err_(err), notices_(notices) {}

  // The name the next messages are about.
  void set_current(const std::string& name) { current_ = name; }
  const std::string& current() const { return current_; }
  // A file that could not be done (an error, or a skip of SCRAMBLE/UNSCRAMBLE).
  bool file_failed() const { return file_failed_; }
  void clear_failure() { file_failed_ = false; }
  // A message about the current file that no engine gave: "texmill: NAME: text".
  void complain(std::string_view text);

  // FGREP's forms other than the report write to `out`: --plain a
  // FILE:LINE:TEXT line per match, -l the FILE at its first match (the file
  // is read no further), -q nothing (the run stops at the first match).
  void set_fgrep_form(Request::FgrepForm form, std::ostream* out) {
    form_ = form;
    out_ = out;
  }
  // Where the run's data goes (standard output): handed on before an engine
  // waits for more input.
  void set_output(std::ostream* out) { data_out_ = out; }
  // A progress line on standard error is cleared before a message.
  void set_progress(Progress* progress) { progress_ = progress; }
  std::int64_t file_matches() const { return file_matches_; }
  bool any_match() const { return any_match_; }

  void begin_file(std::string_view name) override;
  void report(std::string_view text) override;
  void report_lines(std::string_view lines) override {
    if (report_.formatted()) report_.lines(lines);
    else RunSink::report_lines(lines);
  }
  void progress(std::int64_t, std::int64_t) override {}
  void end_file() override {}
  bool poll_abort() override { return stop_file_; }
  void matched(std::int64_t line_no, std::string_view line) override;
  // What a reader at the other end of a pipe is owed goes out now: the
  // data and the report (PRINT's pages, FGREP's report) alike.
  void input_waits() override {
    report_.flush();
    if (data_out_) data_out_->flush();
  }
  void error(int error_number, std::string_view detail) override;
  void report_undeletable() override;
  // A Ctrl-Z cut the file short: said on standard error too (a filter's
  // report goes nowhere), and the file counts as not done.
  void not_to_its_end(std::string_view notice) override { complain(notice); }
  void out_of_memory() override { complain("out of memory"); }

 private:
  ReportWriter& report_;
  std::ostream& err_;
  const textproc::ScrambleParams& notices_;
  std::string current_;
  bool file_failed_ = false;
  Request::FgrepForm form_ = Request::FgrepForm::report;
  std::ostream* out_ = nullptr;
  std::ostream* data_out_ = nullptr;
  Progress* progress_ = nullptr;
  std::int64_t file_matches_ = 0;
  bool any_match_ = false;
  bool stop_file_ = false;
};

// "texmill: " + text + "\n" on `err`.
void say(std::ostream& err, std::string_view text);

}  // namespace cli
