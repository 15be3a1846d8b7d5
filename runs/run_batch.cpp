// The two run actions: questions, destination, heading, the loop over the
// selected files, the end line and the end of the run.
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "engines/output_path.h"
#include "engines/subprograms.h"
#include "kit/text.h"
#include "platform/dos.h"
#include "run_settings/file_loop.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/print_text.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "runs/run_params.h"
#include "runs/run_screen.h"
#include "runs/screen_sink.h"
#include "ui/selected_files.h"
#include "ui/status.h"

namespace textproc {

namespace {

bool ask_questions(const Subprogram& sp, RunAnswers& a) {
  switch (sp.question) {
    case Question::none: return true;
    case Question::fgrep_form: return ask_fgrep();
    case Question::muta_form: return ask_muta(a);
    case Question::strip_mode: return ask_strip_mode(a);
    case Question::truncate_form: return ask_truncate(a);
    case Question::password: return ask_password(sp.code, a);
  }
  return true;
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
    ui::show_error(ui::error_no_directory);
    return false;
  }
  if (target >= 0 && target != here) platform::dos::change_dir(target_back);
  platform::dos::change_dir(back);
  return true;
}

// The screen's side of the shared file loop: the counter and the abort, the
// output naming of DOS paths, refusals in the report and the error window.
class ScreenFront : public RunFront {
 public:
  explicit ScreenFront(RunContext& run) : run_(run), sink_(run) {}
  RunSink& sink() override { return sink_; }
  void report_text(std::string_view text) override {
    sink_.finish_pause();
    out_text(run_, text);
  }
  bool start_file(std::size_t index, std::size_t count, const std::string&) override {
    if (run_.aborted) return false;
    show_counter(int(index) + 1, int(count));
    return true;
  }
  FileOutput output_of(const RunFile& file) override {
    const OutputPath out = output_path(output_naming(), file.name);
    if (out.temporary) return FileOutput{true, "", ""};
    return FileOutput{false, out.dos_path, platform::dos::host_path(out.dos_path)};
  }
  // The report keeps the reason (a report file or printer has it on paper).
  void refuse(int error_number, const std::string& text, const std::string& naming) override {
    sink_.finish_pause();
    out_text(run_, text + "\n");
    result_feed_sync();
    if (naming.empty()) ui::show_error(error_number);
    else ui::show_error_naming(error_number, naming);
  }
  void end_printed_file() override {
    sink_.finish_pause();
    print_file_end(run_);
  }
  // The next small file runs ahead during this one's 50 ms pause, unless
  // the run is being stopped.
  bool looks_ahead() override { return !run_.aborted; }
  // The first file that fails stops the batch.
  void end_file(bool done) override {
    sink_.finish_pause();
    if (!done) run_.abort();
  }

 private:
  RunContext& run_;
  ScreenSink sink_;
};

// The report file, when the report goes to one: no file of the run may be it.
std::optional<std::string> report_file(const RunContext& run) {
  const settings::Settings& s = settings::current();
  if (s.scrfilprt != 2 || !run.out_stream) return std::nullopt;
  return platform::dos::host_path(s.output_file);
}

std::vector<RunFile> selected_files() {
  std::vector<RunFile> files;
  const int n = ui::selected_count();
  for (int i = 1; i <= n; ++i)
    files.push_back(RunFile{ui::selected_name(i), ui::input_host_path(ui::selected_name(i))});
  return files;
}

// The selection and the destination; false when the destination refused
// (it is closed again).
bool start_run(RunContext& run, int code) {
  ui::rebuild_selection();
  run = RunContext{};
  run.code = code;
  if (!out_open(run)) {
    out_close(run);
    run.code = -1;
    ui::show_status(ui::status_menus);
    return false;
  }
  ui::blank_clock_area();
  return true;
}

void close_run(RunContext& run) {
  out_close(run);
  run.code = -1;
  ui::show_status(ui::status_menus);
}

void run_asked_batch(const Subprogram& sp, RunContext& run, const RunAnswers& a) {
  if (sp.writes_files && !output_directory_ok()) return;
  if (!start_run(run, sp.code)) return;
  EngineParams p = engine_params(sp.code, a);
  ScreenFront front(run);
  report_heading(sp, p, front);
  run.aborted = 0;
  ui::run_active = 1;
  run_files(sp, selected_files(), report_file(run), p, front);
  ui::run_active = 0;
  kit::st_wipe(p.scramble.password);
  report_end_line(sp, front);
  run_finished(run);
  close_run(run);
}

}  // namespace

RunContext& driver_run() {
  static RunContext run;
  return run;
}

int run_batch(int code) {
  const Subprogram& sp = subprogram(code);
  RunAnswers& a = run_answers();
  RunContext& run = driver_run();
  try {
    if (ask_questions(sp, a)) run_asked_batch(sp, run, a);
  } catch (const std::bad_alloc&) {
    // Outside a file (a file's own shortage stops the run in the file loop):
    // the run ends and says so, as the viewer does.
    ui::run_active = 0;
    close_run(run);
    ui::show_error(error_no_space);
  }
  wipe_password(a);
  return 0;
}

}  // namespace textproc
