// A command-line run: the report heading, the loop over the files (every file
// is tried, as coreutils do), or one pass from standard input to standard
// output through a private scratch directory.
#include "cli/run_files.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_sink.h"
#include "cli/output_target.h"
#include "cli/report_writer.h"
#include "cli/run_params.h"
#include "cli/standard_streams.h"
#include "engines/fgrep.h"
#include "engines/file_engine.h"
#include "engines/muta.h"
#include "engines/report_format.h"
#include "engines/run_outputs.h"
#include "engines/scramble.h"
#include "platform/command_io.h"
#include "platform/dos.h"
#include "platform/fileops.h"
#include "texts/messages.h"

namespace cli {

namespace {

const std::string stdin_name = "(standard input)";

using namespace textproc;
using texts::Group;
using texts::msg;

bool writes_files(int code) { return code != code_fgrep && code != code_print; }

void report_lines(ReportWriter& report, const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) report.text(p);
}

// The heading the screen program's runs write first.
void report_heading(ReportWriter& report, const EngineParams& p) {
  if (p.code == code_muta) {
    report_lines(report, muta_heading(msg(Group::notice, 1), msg(Group::notice, 9), p.search_text,
                                      msg(Group::notice, 10), p.replace_text));
  } else if (p.code == code_fgrep) {
    FgrepHeadingTexts t{msg(Group::notice, 0), msg(Group::notice, 11), msg(Group::notice, 12),
                        msg(Group::notice, 13), msg(Group::notice, 21)};
    report_lines(report, fgrep_heading(t, p.fgrep));
  } else if (heading_notice(p.code, p.strip_mode) >= 0) {
    report.text(msg(Group::notice, heading_notice(p.code, p.strip_mode)));
    report.text("\n");
    report.text("\n");
  }
}

void end_line(ReportWriter& report, int code) {
  if (code == code_print) return;
  report.text(std::string(78, '-'));
  report.text("\n");
}

// One file through its engine; false when it could not be done.
bool run_one(const std::string& name, const std::string& input, const OutputTarget& target,
             EngineParams p, CliSink& sink, ReportWriter& report) {
  sink.set_current(name);
  sink.clear_failure();
  p.temporary = target.temporary;
  int go_on = 0;
  if (p.code == code_fgrep) {
    go_on = scan_file(name, input, p, sink);
  } else if (p.code == code_print) {
    go_on = scan_file(name, input, p, sink);
    if (go_on) report.end_print_file();
  } else if (p.code == code_scramble || p.code == code_unscramble) {
    go_on = scramble_file(name, input, target.path, p, sink);
  } else {
    go_on = process_file(name, input, target.path, p, sink);
  }
  return go_on != 0 && !sink.file_failed();
}

// The report file must be none of the files the run reads or writes: a
// transform would replace the file being written to, FGREP would read its
// own growing report without end.
bool clashes_with_report(const std::string& path, const std::optional<std::string>& report) {
  return report && platform::fileops::same_file(path, *report);
}

// After a file of FGREP: -c writes its count (with the name when there are
// several FILEs, as grep does). True when the run is over: -q has its match.
bool fgrep_after_file(const Request& r, const std::string& name, const CliSink& sink,
                      std::ostream& out) {
  if (r.code != code_fgrep) return false;
  if (r.fgrep_form == Request::FgrepForm::count) {
    if (r.files.size() > 1) out << name << ':';
    out << sink.file_matches() << '\n';
  }
  return r.fgrep_form == Request::FgrepForm::quiet && sink.any_match();
}

bool run_over_files(const Request& r, const settings::Settings& s, const EngineParams& p,
                    const std::string& output_dir, const std::optional<std::string>& report_path,
                    CliSink& sink, ReportWriter& report, std::ostream& out) {
  // As on the screen: an output that is another FILE of the run, or one an
  // earlier FILE already wrote, is refused and that file stays as it was.
  RunOutputs run_files;
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const std::string& file : r.files) inputs.emplace_back(file, file);
  run_files.start(inputs);
  bool all_done = true;
  for (std::size_t i = 0; i < r.files.size(); ++i) {
    const std::string& file = r.files[i];
    sink.set_current(file);
    OutputTarget target;
    if (writes_files(p.code)) {
      target = output_target(file, s, output_dir);
      if (!target.temporary && clashes_with_report(target.path, report_path)) {
        sink.complain(target.path + ": the output would overwrite the report file");
        all_done = false;
        continue;
      }
      const std::string other = target.temporary ? "" : run_files.clash(target.path, i);
      if (!other.empty()) {
        sink.complain("its output " + target.path + " would overwrite " + other +
                      ", a file of this run");
        all_done = false;
        continue;
      }
    }
    if (!run_one(file, file, target, p, sink, report)) all_done = false;
    if (writes_files(p.code) && !target.temporary) run_files.wrote(target.path, file);
    if (fgrep_after_file(r, file, sink, out)) break;
  }
  return all_done;
}

bool run_filter(const Request& r, const EngineParams& p, Io& io, CliSink& sink,
                ReportWriter& report) {
  int e = 0;
  const auto dir = platform::command_io::make_scratch_dir(e);
  if (!dir) {
    say(io.err, "no scratch directory for standard input: " + platform::fileops::error_text(e));
    return false;
  }
  const std::string input = *dir + "/input";
  const std::string output = *dir + "/output";
  platform::command_io::guard_scratch_file(input);
  platform::command_io::guard_scratch_file(output);
  bool done = spool_input(io.in, input, stdin_name, io.err);
  if (done) {
    OutputTarget target{false, writes_files(p.code) ? output : ""};
    done = run_one(stdin_name, input, target, p, sink, report);
    fgrep_after_file(r, stdin_name, sink, io.out);
    if (done && writes_files(p.code)) done = copy_out(output, io.out, io.err);
  }
  platform::command_io::remove_scratch_dir(*dir);
  return done;
}

// DIRFLAG 0: the output directory must be there (error 1 otherwise).
std::optional<std::string> output_directory(const Request& r, const settings::Settings& s,
                                            std::ostream& err) {
  if (!writes_files(r.code) || r.filter() || s.dirflag != 0) return std::string();
  const std::string dir = r.output_dir ? *r.output_dir : platform::dos::host_path(s.directory);
  std::error_code ec;
  if (!dir.empty() && std::filesystem::is_directory(dir, ec)) return dir;
  say(err, (r.output_dir ? *r.output_dir : s.directory) + ": " + msg(Group::error_message, 0));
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
  const auto output_dir = output_directory(r, s, io.err);
  if (!output_dir) return trouble_status(r);

  // Where the report goes: --report FILE, else standard output unless that
  // carries a filter's transformed text.
  std::unique_ptr<std::ofstream> report_file;
  std::ostream* report_out = &io.out;
  if (r.report_path) {
    bool clash = r.filter() && io.reads_file(*r.report_path);
    for (const std::string& file : r.files)
      clash = clash || (file != "-" && clashes_with_report(file, r.report_path));
    if (clash) {
      say(io.err, *r.report_path + ": the report file cannot be an input of its own run");
      return trouble_status(r);
    }
    report_file = std::make_unique<std::ofstream>(*r.report_path, std::ios::binary | std::ios::trunc);
    if (!report_file->is_open()) {
      say(io.err, *r.report_path + ": " + msg(Group::error_message, 7));
      return trouble_status(r);
    }
    report_out = report_file.get();
  } else if ((r.filter() && writes_files(r.code)) ||
             (r.code == code_fgrep && r.fgrep_form != Request::FgrepForm::report)) {
    report_out = nullptr;
  }

  const EngineParams p = engine_params(r, s, password);
  ReportWriter report(report_out, page_settings(s), longest_report_text(s),
                      r.code == code_print && s.formatprint != 0);
  CliSink sink(report, io.err, p.scramble);
  sink.set_fgrep_form(r.fgrep_form, &io.out);
  report_heading(report, p);
  const bool all_done =
      r.filter() ? run_filter(r, p, io, sink, report)
                 : run_over_files(r, s, p, *output_dir, r.report_path, sink, report, io.out);
  end_line(report, r.code);
  if (!report.flush()) {
    say(io.err, (r.report_path ? *r.report_path : std::string("standard output")) + ": " +
                    msg(Group::error_message, 12));
    return trouble_status(r);
  }
  if (r.code == code_fgrep) return fgrep_status(r, all_done, sink.any_match());
  return all_done ? exit_ok : exit_failed;
}

}  // namespace cli
