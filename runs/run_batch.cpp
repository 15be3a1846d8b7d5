// The two run actions: questions, destination, heading, the loop over the
// selected files, the end line and the end of the run.
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "engines/fgrep.h"
#include "engines/file_engine.h"
#include "engines/muta.h"
#include "engines/report_format.h"
#include "engines/run_outputs.h"
#include "engines/scramble.h"
#include "kit/text.h"
#include "platform/dos.h"
#include "platform/fileops.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/print_text.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "runs/run_params.h"
#include "runs/run_screen.h"
#include "runs/screen_sink.h"
#include "texts/messages.h"
#include "ui/selected_files.h"
#include "ui/status.h"

namespace textproc {

namespace {

using texts::Group;
using texts::msg;

bool ask_questions(int code) {
  switch (code) {
    case code_muta: return ask_muta();
    case code_strip: return ask_strip_mode();
    case code_truncate: return ask_truncate();
    case code_scramble:
    case code_unscramble: return ask_password(code);
    default: return true;
  }
}

// "C:\DIR" of the current drive, to come back to.
std::string current_full_dir(int drive) {
  return std::string(1, char('A' + drive)) + ":\\" + platform::dos::current_dir(drive);
}

// DIRFLAG 0: DIRECTORY must be a directory that can be made current. The
// current directories of both drives involved are put back afterwards.
bool output_directory_ok() {
  const settings::Settings& s = settings::current();
  if (s.dirflag != 0) return true;
  const int here = platform::dos::current_drive();
  const std::string back = current_full_dir(here);
  const int target = platform::dos::drive_of_path(s.directory);
  const std::string target_back = target >= 0 ? current_full_dir(target) : "";
  if (!platform::dos::change_dir(s.directory)) {
    ui::show_error(1);
    return false;
  }
  if (target >= 0 && target != here) platform::dos::change_dir(target_back);
  platform::dos::change_dir(back);
  return true;
}

void report_lines(const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) out_text(p);
}

void report_heading(int code) {
  if (code == code_muta) {
    report_lines(muta_heading(msg(Group::notice, 1), msg(Group::notice, 9), search_text,
                              msg(Group::notice, 10), replace_text));
  } else if (code == code_fgrep) {
    FgrepHeadingTexts t{msg(Group::notice, 0), msg(Group::notice, 11), msg(Group::notice, 12),
                        msg(Group::notice, 13), msg(Group::notice, 21)};
    report_lines(fgrep_heading(t, engine_params(code).fgrep));
  } else if (heading_notice(code, strip_mode) >= 0) {
    out_text(msg(Group::notice, heading_notice(code, strip_mode)));
    out_text("\n");
    out_text("\n");
  }
}

// The report file as an input of its own run: FGREP would read its own
// growing report without end, a transform would replace the file the report
// is being written to. As an output it would be emptied under the report.
// Either stops the batch before the file is opened.
bool is_report_file(const std::string& host_path) {
  const settings::Settings& s = settings::current();
  return s.scrfilprt == 2 && out_stream &&
         platform::fileops::same_file(host_path, platform::dos::host_path(s.output_file));
}

// The run's own files, to keep its outputs off its own data.
RunOutputs run_files;

void start_run_files() {
  std::vector<std::pair<std::string, std::string>> inputs;
  const int n = ui::selected_count();
  for (int i = 1; i <= n; ++i)
    inputs.emplace_back(ui::selected_name(i), ui::input_host_path(ui::selected_name(i)));
  run_files.start(inputs);
}

bool refuse_clash(const std::string& name, const OutputPath& out, const std::string& other) {
  out_text(texts::fill(texts::msg(texts::Group::further, 35), {out.dos_path, name, other}) + "\n");
  ui::show_error_naming(error_output, name + " -> " + other);
  return false;
}

// A copy of the password goes when the file is done.
struct WipeOnExit {
  std::string& secret;
  ~WipeOnExit() { kit::st_wipe(secret); }
};

int run_one_file(int code, int row, const std::string& name, ScreenSink& sink) {
  EngineParams p = engine_params(code);
  const WipeOnExit wipe{p.scramble.password};
  const std::string input = ui::input_host_path(name);
  if (is_report_file(input)) {
    sink.error(error_input, texts::fill(texts::msg(texts::Group::further, 36), {name}));
    return 0;
  }
  if (code == code_fgrep) return scan_file(name, input, p, sink);
  if (code == code_print) {
    const int go_on = scan_file(name, input, p, sink);
    if (go_on) print_file_end();
    return go_on;
  }
  const OutputPath out = output_path(output_naming(), name);
  const std::string output = out.temporary ? "" : platform::dos::host_path(out.dos_path);
  if (!out.temporary && is_report_file(output)) {
    sink.error(error_output, texts::fill(texts::msg(texts::Group::further, 37), {out.dos_path}));
    return 0;
  }
  if (!out.temporary) {
    const std::string other = run_files.clash(output, std::size_t(row - 1));
    if (!other.empty()) return refuse_clash(name, out, other);
  }
  const int go_on = code == code_scramble || code == code_unscramble
                        ? scramble_file(name, input, output, p, sink)
                        : process_file(name, input, output, p, sink);
  if (!out.temporary) run_files.wrote(output, name);
  return go_on;
}

void file_loop(int code) {
  const int n = ui::selected_count();
  ScreenSink sink;
  start_run_files();
  for (int i = 1; i <= n && !run_aborted; ++i) {
    show_counter(i, n);
    if (run_one_file(code, i, ui::selected_name(i), sink) == 0) run_aborted = 1;
  }
}

void end_line() {
  out_text(std::string(78, '-'));
  out_text("\n");
}

// The selection and the destination; false when the destination refused
// (it is closed again).
bool start_run(int code) {
  ui::rebuild_selection();
  run_code = code;
  if (!out_open()) {
    out_close();
    run_code = -1;
    ui::show_status(1);
    return false;
  }
  ui::blank_clock_area();
  return true;
}

void close_run() {
  out_close();
  run_code = -1;
  ui::show_status(1);
}

void run_asked_batch(int code) {
  if (!output_directory_ok()) return;
  if (!start_run(code)) return;
  report_heading(code);
  run_aborted = 0;
  ui::run_active = 1;
  file_loop(code);
  ui::run_active = 0;
  end_line();
  run_finished();
  close_run();
}

}  // namespace

int run_batch(int code) {
  if (!ask_questions(code)) {
    wipe_password();
    return 0;
  }
  run_asked_batch(code);
  wipe_password();
  return 0;
}

int run_scan_batch(int code) {
  if (code == code_fgrep && !ask_fgrep()) return 0;
  if (!start_run(code)) return 0;
  run_aborted = 0;
  if (code == code_fgrep) report_heading(code);
  ui::run_active = 1;
  file_loop(code);
  ui::run_active = 0;
  if (code == code_fgrep) end_line();
  run_finished();
  close_run();
  return 0;
}

}  // namespace textproc
