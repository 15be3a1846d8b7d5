// Report output: the result image always, the report file or the printer
// when SCRFILPRT says so.
#include "runs/output.h"

#include <cstdio>
#include <string>

#include "config/settings.h"
#include "kit/form.h"
#include "kit/image.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/sound_time.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "platform/fileops.h"
#include "platform/printer.h"
#include "runs/output_state.h"
#include "runs/print_text.h"
#include "runs/result_feed.h"
#include "runs/run.h"
#include "runs/run_pace.h"
#include "runs/run_screen.h"
#include "texts/messages.h"
#include "ui/screen_objects.h"
#include "ui/status.h"

namespace textproc {

namespace {

// A Yes/No question of out_open; false when it was left with Esc.
bool ask(kit::Form* form) {
  ui::show_status(ui::status_question);
  ui::error_beep();
  if (kit::fm_run(form) == kit::accepted) return true;
  ui::show_status(ui::status_menus);
  return false;
}

bool refuse_open() {
  ui::show_error(ui::error_report_open);
  return false;
}

bool open_report_file(RunContext& run) {
  const std::string& name = settings::current().output_file;
  OutputAnswers& answers = output_answers();
  answers.append_choice = 1;
  const auto host = platform::dos::host_path_checked(name);
  if (!host) return refuse_open();
  const bool exists = !platform::dos::find(name, platform::dos::ordinary).empty();
  if (exists && !ask(output_forms().file_exists)) return false;
  // Something that is there but is no ordinary file (a FIFO would hang the
  // run, a directory cannot be written) is not a report file.
  if (!exists && platform::fileops::exists(*host)) return refuse_open();
  // The name may lead elsewhere by now: the open itself takes only a
  // regular file, and never waits on what it finds.
  int err = 0;
  run.out_stream = platform::fileops::open_report_stream(*host, answers.append_choice != 0, err);
  run.out_stream_is_printer = false;
  return run.out_stream ? true : refuse_open();
}

// The wait hook of the printer streams: Esc ends a wait for a printer that
// does not take the text, within a step of 100 ms. While the run writes, an
// abort from elsewhere ends it too; at the close only Esc does, so a command
// still printing a failed run's report is waited for.
// The hook takes no arguments: the run it waits for is kept here while the
// printer is open.
bool closing_stream = false;
RunContext* printing_run = nullptr;
bool printer_keeps_waiting() {
  if (!printing_run) return false;
  RunContext& run = *printing_run;
  if (kit::key_poll() == key::esc) run.abort();
  else if (closing_stream) return true;
  if (!run.aborted) return true;
  run.printer_given_up = true;
  return false;
}

std::string printer_label() {
  const settings::Settings& s = settings::current();
  std::string label = s.printer_device;
  while (!label.empty() && label.back() == ' ') label.pop_back();
  if (label.empty()) label = texts::msg(texts::Group::label, 46 + s.printerport);
  return label;
}

bool open_printer(RunContext& run) {
  if (!ask(output_forms().printer)) return false;
  if (output_answers().printer_ready == 0) {
    ui::show_status(ui::status_menus);
    return false;
  }
  std::string error;
  printing_run = &run;
  platform::printer::set_wait_hook(printer_keeps_waiting);
  run.out_stream = platform::printer::open(printer_label(), error);
  run.out_stream_is_printer = true;
  return run.out_stream ? true : refuse_open();
}

std::string destination_name(const RunContext& run) {
  return run.out_stream_is_printer ? printer_label() : settings::current().output_file;
}

// The report stream's end; a failed write or spooler is the user's to know
// (once: a failure during the run was shown already).
void close_stream(RunContext& run) {
  if (!run.out_stream) return;
  bool ok = true;
  std::string error;
  if (run.out_stream_is_printer) {
    const int aborted = run.aborted;
    run.aborted = 0;  // only a fresh Esc ends the wait for the command
    closing_stream = true;
    ok = platform::printer::close(run.out_stream, error);
    closing_stream = false;
    run.aborted = run.aborted || aborted;
    platform::printer::set_wait_hook(nullptr);
    printing_run = nullptr;
  } else {
    ok = std::fflush(run.out_stream) == 0 && !std::ferror(run.out_stream);
    ok = std::fclose(run.out_stream) == 0 && ok;
  }
  if (!ok && !run.report_write_failed && !run.printer_given_up)
    ui::show_error_naming(ui::error_report_write, destination_name(run));
  run.out_stream = nullptr;
}

// Scroll Lock on: the report stops after every 48 lines.
void page_pause_report(RunContext& run) {
  result_feed_sync();
  ui::run_active = 0;
  flush_keyboard();
  show_message(texts::msg(texts::Group::status_line, 5));
  if (settings::current().sound == 0) kit::snd_tone(1600, 8);
  result_screen(run);
  hide_message();
  ui::run_active = 1;
  ui::show_status(ui::status_working);
  ui::blank_clock_area();
  flush_keyboard();
  forget_lock_indicators();
}

}  // namespace

int out_open(RunContext& run) {
  ui::ScreenObjects& o = ui::objects();
  const settings::Settings& s = settings::current();
  run.result_lines = 0;
  run.result_wrapped = 0;
  kit::ms_clear(o.result_image);
  kit::win_origin(o.result_window, 0, 0);
  kit::sbar_range(o.result_window, 0, result_top_limit, 0, left_limit);
  kit::win_save(o.status_line);
  run.cursor_was_visible = kit::cur_visible();
  kit::cur_hide();
  kit::win_up(o.result_window);
  kit::win_clear(o.result_window);
  run.aborted = 0;
  run.report_write_failed = false;
  run.printer_given_up = false;
  forget_lock_indicators();
  run.gates.restart();
  result_feed_reset();
  if (s.scrfilprt == 2 && !open_report_file(run)) return 0;
  if (s.scrfilprt == 3 && !open_printer(run)) return 0;
  if (s.scrfilprt == 2 || s.scrfilprt == 3) print_open(run);
  ui::show_status(ui::status_working);
  kit::win_clear(o.progress_window);
  kit::win_up(o.progress_window);
  draw_empty_bar();
  return 1;
}

void out_text(RunContext& run, std::string_view text) { out_text(run, text, text); }

void out_text(RunContext& run, std::string_view text, std::string_view shown) {
  result_feed_add(shown);
  if (shown.find('\n') != std::string_view::npos) ++run.result_lines;
  if (settings::current().scrfilprt != 1) print_text(run, text);
  if (run.result_lines >= result_image_rows) {
    run.result_wrapped = 1;
    run.result_lines = 0;
    if (kit::terminal().locks().scroll) page_pause_report(run);
  }
  poll_keys(run);
}

void report_stream_failed(RunContext& run) {
  if (run.report_write_failed) return;
  run.report_write_failed = true;
  run.abort();
  if (!run.printer_given_up) ui::show_error_naming(ui::error_report_write, destination_name(run));
}

void out_close(RunContext& run) {
  ui::ScreenObjects& o = ui::objects();
  result_feed_sync();
  kit::win_dn(o.result_window);
  close_stream(run);
  if (printing_run == &run) printing_run = nullptr;
  print_close(run);
  if (run.cursor_was_visible) kit::cur_restore();
  kit::win_unsave(o.status_line);
}

}  // namespace textproc
