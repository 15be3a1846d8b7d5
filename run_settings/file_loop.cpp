#include "run_settings/file_loop.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "engines/engine_output.h"
#include "engines/fgrep.h"
#include "engines/muta.h"
#include "engines/run_outputs.h"
#include "platform/fileops.h"
#include "platform/quiet_thread.h"
#include "platform/wipe.h"
#include "run_settings/recording_sink.h"
#include "texts/messages.h"

namespace textproc {

namespace {

using texts::Group;
using texts::msg;

void report_lines(RunFront& front, const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) front.report_text(p);
}

bool is_report(const std::string& path, const std::optional<std::string>& report_path) {
  return report_path && platform::fileops::same_file(path, *report_path);
}

// A copy of the password goes when the file is done.
struct WipeOnExit {
  std::string& secret;
  ~WipeOnExit() { platform::wipe(secret); }
};

}  // namespace

// The report file as an input of its own run: FGREP would read its own
// growing report without end, a transform would replace the file the report
// is being written to. As an output it would be emptied under the report.
std::string report_input_refusal(const std::string& name) {
  return texts::fill(msg(Group::further, 36), {name});
}

std::string report_output_refusal(const std::string& name, const std::string& output) {
  return texts::fill(msg(Group::further, 37), {name, output});
}

std::string clash_refusal(const std::string& name, const std::string& output,
                          const Clash& other) {
  if (other.by.empty()) return texts::fill(msg(Group::further, 35), {name, output, other.file});
  return texts::fill(msg(Group::further, 41), {name, output, other.file, other.by});
}

void report_heading(const Subprogram& sp, const EngineParams& p, RunFront& front) {
  switch (sp.heading) {
    case Heading::none: return;
    case Heading::muta:
      report_lines(front, muta_heading(msg(Group::notice, 1), msg(Group::notice, 9),
                                       p.search_text, msg(Group::notice, 10), p.replace_text));
      return;
    case Heading::fgrep: {
      const FgrepHeadingTexts t{msg(Group::notice, 0), msg(Group::notice, 11),
                                msg(Group::notice, 12), msg(Group::notice, 13),
                                msg(Group::notice, 21)};
      report_lines(front, fgrep_heading(t, p.fgrep));
      return;
    }
    case Heading::notice:
    case Heading::strip_mode:
      front.report_text(msg(Group::notice, heading_notice(sp.code, p.strip_mode)));
      front.report_text("\n");
      front.report_text("\n");
      return;
  }
}

void report_end_line(const Subprogram& sp, RunFront& front) {
  if (sp.printed) return;
  front.report_text(std::string(78, '-'));
  front.report_text("\n");
}

namespace {

enum class FileEnd { done, not_done, out_of_memory };

// A shortage of memory ends the file where it stands: the engine's output
// goes with the unwinding (EngineOutput), the input is untouched, and the
// run stops there instead of dying by an uncaught bad_alloc.
FileEnd run_file(const Subprogram& sp, const std::string& name, const std::string& input,
                 const FileOutput& output, EngineParams p, RunFront& front) {
  const WipeOnExit wipe{p.scramble.password};
  p.temporary = output.temporary;
  try {
    const bool streamed = output.stream || (!sp.writes_files && front.reads_streams());
    const int go_on = streamed
                          ? run_engine_on_stream(sp, name, input, output.stream, p, front.sink())
                          : run_engine(sp, name, input, output.path, p, front.sink());
    if (sp.printed && go_on) front.end_printed_file();
    return front.file_done(go_on) ? FileEnd::done : FileEnd::not_done;
  } catch (const std::bad_alloc&) {
    front.sink().out_of_memory();
    return FileEnd::out_of_memory;
  }
}

// The next file's engine at work on a thread of its own while the file
// before it pauses: its output a temporary, what it tells recorded. Gone
// before its turn (the run stopped), its temporary goes and its input
// stays as it was.
struct Ahead {
  std::size_t index = 0;
  RecordingSink told{true};
  std::unique_ptr<OutputTail> tail;
  int go_on = 0;
  bool out_of_memory = false;
  std::thread thread;

  ~Ahead() {
    if (thread.joinable()) thread.join();
  }
};

bool may_run_ahead(const Subprogram& sp, const RunFile& f,
                   const std::optional<std::string>& report_path, RunFront& front) {
  if (!sp.writes_files || sp.printed || sp.entry != Entry::lines || run_ahead_most < 0)
    return false;
  std::error_code ec;
  const auto status = std::filesystem::status(f.input, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  const auto size = std::filesystem::file_size(f.input, ec);
  if (ec || size > std::uintmax_t(run_ahead_most)) return false;
  return !is_report(f.input, report_path) && front.output_of(f).temporary;
}

// Null when no thread could be had: the file then runs at its turn.
std::unique_ptr<Ahead> start_ahead(const Subprogram& sp, const RunFile& f, std::size_t index,
                                   const EngineParams& p) {
  std::unique_ptr<Ahead> a;
  try {
    a = std::make_unique<Ahead>();
    a->index = index;
    Ahead* at = a.get();
    // Signals stay with the thread that runs the screen.
    a->thread = platform::start_quiet_thread([at, &sp, f, own = EngineParams(p)]() mutable {
      const WipeOnExit wipe{own.scramble.password};
      own.temporary = true;
      own.later = &at->tail;
      try {
        at->go_on = run_engine(sp, f.name, f.input, "", own, at->told);
      } catch (const std::bad_alloc&) {
        at->tail.reset();
        at->out_of_memory = true;
      }
    });
  } catch (const std::system_error&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return a;
}

// The file run ahead at its turn: what its engine told, then its output
// finished, as run_file would have done it. A key poll answered with an
// abort ends the file there as the engine ends it: the full bar, the
// pause, the temporary dropped and the input as it was.
FileEnd play_ahead(Ahead& a, RunFront& front) {
  a.thread.join();
  RunSink& sink = front.sink();
  try {
    if (a.out_of_memory) {
      for (std::size_t told = 0; told < a.told.size();) told = a.told.play(sink, told);
      sink.out_of_memory();
      return FileEnd::out_of_memory;
    }
    std::size_t told = a.told.play(sink);
    int go_on = a.go_on;
    if (told < a.told.size() && a.tail) {
      a.told.play_end(sink);
      a.tail->aborted = true;
      a.tail->copy_times = false;
      a.tail->refuse_cut_short = false;
      a.tail->eof_mark_note.reset();
    } else {
      while (told < a.told.size()) told = a.told.play(sink, told);
    }
    if (a.tail) go_on = a.tail->finish(sink);
    a.tail.reset();
    return front.file_done(go_on) ? FileEnd::done : FileEnd::not_done;
  } catch (const std::bad_alloc&) {
    a.tail.reset();
    sink.out_of_memory();
    return FileEnd::out_of_memory;
  }
}

}  // namespace

bool run_one_file(const Subprogram& sp, const std::string& name, const std::string& input,
                  const FileOutput& output, EngineParams p, RunFront& front) {
  return run_file(sp, name, input, output, std::move(p), front) == FileEnd::done;
}

bool run_files(const Subprogram& sp, const std::vector<RunFile>& files,
               const std::optional<std::string>& report_path, const EngineParams& p,
               RunFront& front) {
  // An output that is another file of the run, or one an earlier file
  // already wrote, is refused and that file stays as it was.
  RunOutputs outputs;
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const RunFile& f : files) inputs.emplace_back(f.name, f.input);
  outputs.start(inputs);
  bool all_done = true;
  FileEnd end = FileEnd::not_done;
  std::unique_ptr<Ahead> ahead;
  for (std::size_t i = 0; i < files.size() && end != FileEnd::out_of_memory; ++i) {
    const RunFile& f = files[i];
    if (!front.start_file(i, files.size(), f.name)) break;
    std::unique_ptr<Ahead> mine = ahead && ahead->index == i ? std::move(ahead) : nullptr;
    ahead.reset();
    end = FileEnd::not_done;
    if (is_report(f.input, report_path)) {
      front.refuse(error_input, report_input_refusal(f.name), "");
    } else if (!sp.writes_files) {
      end = run_file(sp, f.name, f.input, FileOutput{}, p, front);
    } else {
      const FileOutput out = front.output_of(f);
      const bool on_disk = !out.temporary && !out.stream;
      const Clash other = on_disk ? outputs.clash(out.path, i) : Clash{};
      if (on_disk && is_report(out.path, report_path)) {
        front.refuse(error_output, report_output_refusal(f.name, out.shown), "");
      } else if (!other.empty()) {
        front.refuse(error_output, clash_refusal(f.name, out.shown, other),
                     f.name + " -> " + other.file);
      } else {
        end = mine && out.temporary ? play_ahead(*mine, front)
                                    : run_file(sp, f.name, f.input, out, p, front);
        if (on_disk) outputs.wrote(out.path, out.shown, f.name);
      }
    }
    mine.reset();
    const bool done = end == FileEnd::done;
    all_done = all_done && done;
    // This file's output is in place: the next one may start on its own
    // temporary while the pause stands.
    if (done && i + 1 < files.size() && front.looks_ahead() &&
        may_run_ahead(sp, files[i + 1], report_path, front))
      ahead = start_ahead(sp, files[i + 1], i + 1, p);
    front.end_file(done);
  }
  return all_done;
}

}  // namespace textproc
