// A command-line run: the report heading, the loop over the files (every file
// is tried, as coreutils do), or one pass from standard input to standard
// output as it comes.
#include "cli/run_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_sink.h"
#include "cli/output_target.h"
#include "cli/progress.h"
#include "cli/report_writer.h"
#include "cli/run_params.h"
#include "cli/standard_streams.h"
#include "engines/subprograms.h"
#include "platform/translate.h"
#include "platform/command_io.h"
#include "platform/dos.h"
#include "platform/fileops.h"
#include "run_settings/file_loop.h"
#include "texts/messages.h"

namespace cli {

namespace {

// As grep names it, in the user's language.
std::string stdin_name() { return platform::tr("(standard input)"); }

using namespace textproc;
using texts::Group;
using texts::msg;

// The command line's side of the shared file loop: every file is tried,
// outputs are named by their host paths, a refusal is a line on standard
// error.
class CliFront : public RunFront {
 public:
  CliFront(const Request& r, CliSink& sink, ReportWriter& report, Io& io,
           const settings::Settings& s, std::string output_dir)
      : r_(r), sink_(sink), report_(report), out_(io.out), err_(io.err), s_(s),
        output_dir_(std::move(output_dir)), stdout_(io.out, io.out_error),
        progress_(io.err, io.err_is_terminal) {
    sink_.set_progress(&progress_);
  }
  ~CliFront() override { sink_.set_progress(nullptr); }

  textproc::ByteSink& standard_output() { return stdout_; }

  RunSink& sink() override { return sink_; }
  void report_text(std::string_view text) override { report_.text(text); }
  bool start_file(std::size_t index, std::size_t count, const std::string& name) override {
    index_ = index;
    count_ = count;
    // fgrep -q: the first match is the answer.
    if (r_.fgrep_form == Request::FgrepForm::quiet && sink_.any_match()) return false;
    sink_.set_current(name);
    sink_.clear_failure();
    return true;
  }
  FileOutput output_of(const RunFile& file) override {
    if (r_.writes_to_stdout()) return FileOutput{false, "", "", &stdout_};
    const OutputTarget target = output_target(file.input, s_, output_dir_);
    return FileOutput{target.temporary, target.path, target.path};
  }
  // FILEs are read as streams where nothing is written beside them: a FIFO
  // is read as it comes, as standard input is.
  bool reads_streams() const override { return true; }
  void refuse(int, const std::string& text, const std::string&) override {
    progress_.finish();
    say(err_, text);
  }
  void end_printed_file() override { report_.end_print_file(); }
  bool file_done(int go_on) override { return go_on != 0 && !sink_.file_failed(); }
  // fgrep -c: the file's count, with its name when there are several FILEs
  // (as grep writes it).
  void end_file(bool) override {
    bytes_ += std::max<std::int64_t>(platform::fileops::file_size(sink_.current()), 0);
    progress_.files_done(index_ + 1, count_, bytes_);
    if (r_.code != code_fgrep || r_.fgrep_form != Request::FgrepForm::count) return;
    if (r_.files.size() > 1) out_ << sink_.current() << ':';
    out_ << sink_.file_matches() << '\n';
  }

 private:
  const Request& r_;
  CliSink& sink_;
  ReportWriter& report_;
  std::ostream& out_;
  std::ostream& err_;
  const settings::Settings& s_;
  std::string output_dir_;
  StdoutSink stdout_;
  Progress progress_;
  std::size_t index_ = 0, count_ = 0;
  std::int64_t bytes_ = 0;
};

// The report file must be none of the files the run reads or writes: a
// transform would replace the file being written to, FGREP would read its
// own growing report without end.
bool clashes_with_report(const std::string& path, const std::optional<std::string>& report) {
  return report && platform::fileops::same_file(path, *report);
}

bool run_over_files(const Request& r, const EngineParams& p,
                    const std::optional<std::string>& report_path, CliFront& front) {
  std::vector<RunFile> files;
  for (const std::string& file : r.files) files.push_back(RunFile{file, file});
  // -q and -l stop a file at its first match: they stay with one file at a time.
  const bool stops_early =
      r.fgrep_form == Request::FgrepForm::quiet || r.fgrep_form == Request::FgrepForm::files;
  // Outputs written beside their files: even one engine at a time goes on
  // with the next file while the last outputs wait for their syncs.
  const bool on_disk = subprogram(r.code).writes_files && !r.writes_to_stdout();
  if ((r.jobs > 1 || on_disk) && files.size() > 1 && !stops_early)
    return run_files_parallel(subprogram(r.code), files, report_path, p, front, r.jobs);
  return run_files(subprogram(r.code), files, report_path, p, front);
}

// Standard input to standard output as it comes: nothing of it goes to a
// disk, so an endless input needs no room and a killed run leaves no copy.
bool run_filter(const EngineParams& p, Io& io, CliFront& front) {
  const Subprogram& sp = subprogram(p.code);
  const std::string name = stdin_name();
  front.start_file(0, 1, name);
  bool done = false;
  try {
    const int go_on =
        run_engine_on_stream(sp, name, io.in, front.standard_output(), p, front.sink());
    if (sp.printed && go_on) front.end_printed_file();
    done = front.file_done(go_on);
  } catch (const std::bad_alloc&) {
    front.sink().out_of_memory();  // as the file loop has it
  }
  front.end_file(done);
  return done;
}

// --output-dir DIR: it must be there (error 1 otherwise).
std::optional<std::string> output_directory(const Request& r, std::ostream& err) {
  if (!subprogram(r.code).writes_files || !r.output_dir) return std::string();
  const std::string& dir = *r.output_dir;
  std::error_code ec;
  if (!dir.empty() && std::filesystem::is_directory(dir, ec)) return dir;
  say(err, dir + ": " + msg(Group::error_message, 0));
  return std::nullopt;
}

// grep's: 0 a line matched, 1 none did, 2 trouble (also with matches,
// except for -q, whose answer is then known).
int fgrep_status(const Request& r, bool all_done, bool any_match) {
  if (any_match && r.fgrep_form == Request::FgrepForm::quiet) return exit_ok;
  if (!all_done) return trouble_status(r);
  return any_match ? exit_ok : exit_failed;
}

}  // namespace

int run_request(const Request& r, const settings::Settings& s, const std::string& password,
                Io& io) {
  const auto output_dir = output_directory(r, io.err);
  if (!output_dir) return trouble_status(r);

  // Where the report goes: --report FILE, else standard output unless that
  // carries transformed text (it never mixes with data there).
  std::unique_ptr<std::ofstream> report_file;
  std::ostream* report_out = &io.out;
  if (r.report_path) {
    bool clash = r.filter() && io.reads_file(*r.report_path);
    for (const std::string& file : r.files)
      clash = clash || (file != "-" && clashes_with_report(file, r.report_path));
    if (clash) {
      say(io.err, report_input_refusal(*r.report_path));
      return trouble_status(r);
    }
    report_file = std::make_unique<std::ofstream>(*r.report_path, std::ios::binary | std::ios::trunc);
    if (!report_file->is_open()) {
      say(io.err, *r.report_path + ": " + msg(Group::error_message, 7));
      return trouble_status(r);
    }
    report_out = report_file.get();
  } else if ((subprogram(r.code).writes_files && r.writes_to_stdout()) ||
             (r.code == code_fgrep && r.fgrep_form != Request::FgrepForm::report)) {
    report_out = nullptr;
  }

  const EngineParams p = engine_params(r, s, password);
  ReportWriter report(report_out, page_settings(s), longest_report_text(s),
                      subprogram(r.code).printed && s.formatprint != 0);
  CliSink sink(report, io.err, p.scramble);
  sink.set_fgrep_form(r.fgrep_form, &io.out);
  sink.set_output(&io.out);
  CliFront front(r, sink, report, io, s, *output_dir);
  const Subprogram& sp = subprogram(r.code);
  report_heading(sp, p, front);
  const bool all_done =
      r.filter() ? run_filter(p, io, front) : run_over_files(r, p, r.report_path, front);
  report_end_line(sp, front);
  if (!report.flush()) {
    say(io.err, (r.report_path ? *r.report_path : std::string(platform::tr("standard output"))) + ": " +
                    msg(Group::error_message, 12));
    return trouble_status(r);
  }
  if (r.code == code_fgrep) return fgrep_status(r, all_done, sink.any_match());
  return all_done ? exit_ok : exit_failed;
}

}  // namespace cli
