// run_files_parallel: the per-file checks in order, the engines on worker
// threads, the outputs' syncs and renames on threads of their own, the
// results played back in order.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engines/engine_output.h"
#include "engines/run_outputs.h"
#include "platform/fileops.h"
#include "platform/wipe.h"
#include "run_settings/file_loop.h"
#include "run_settings/recording_sink.h"

namespace textproc {

namespace {

// Outputs synced and renamed at once, and the files that may wait for theirs.
constexpr unsigned tails_at_once = 16;

// A stream output held until its turn.
class MemorySink : public ByteSink {
 public:
  bool write_all(const void* buf, std::size_t n) override {
    bytes.append(static_cast<const char*>(buf), n);
    return true;
  }
  int error() const override { return 0; }
  std::string bytes;
};

enum class Plan { run, refuse };

struct Task {
  Plan plan = Plan::run;
  FileOutput output;
  int refusal_error = 0;
  std::string refusal, naming;
  // The result, once `finished`.
  RecordingSink told;
  MemorySink data;
  int go_on = 0;
  bool out_of_memory = false;
  bool finished = false;
};

bool is_report(const std::string& path, const std::optional<std::string>& report_path) {
  return report_path && platform::fileops::same_file(path, *report_path);
}

// The outputs' last steps (OutputTail: sync, time copy, rename), several at
// once on threads of their own: most of a small file's time is the wait for
// its sync, and syncs that wait together are committed together. A tail
// tells the recording of its own file, after what its engine told; `done`
// is called (under no lock) when it is through.
class TailQueue {
 public:
  struct Job {
    std::unique_ptr<OutputTail> tail;
    Task* task = nullptr;
  };

  TailQueue(unsigned threads, std::function<void(Task&, int go_on, bool out_of_memory)> done)
      : done_(std::move(done)) {
    // A thread that cannot be had (no memory left for its stack) is one
    // fewer; with none, each tail is finished where it is handed over.
    try {
      for (unsigned k = 0; k < threads; ++k) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
  }
  // Tails still waiting are dropped (their outputs removed, their inputs
  // left as they are: the run stopped before their files); those at work
  // end first.
  ~TailQueue() {
    std::deque<Job> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
      dropped.swap(jobs_);
      changed_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
  }

  void add(Job job) {
    if (threads_.empty()) {
      finish(job);
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    changed_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
        if (closing_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      finish(job);
    }
  }

  void finish(Job& job) {
    int go_on = 0;
    bool out_of_memory = false;
    try {
      go_on = job.tail->finish(job.task->told);
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
    }
    job.tail.reset();
    done_(*job.task, go_on, out_of_memory);
  }

  std::function<void(Task&, int, bool)> done_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

bool run_files_parallel(const Subprogram& sp, const std::vector<RunFile>& files,
                        const std::optional<std::string>& report_path, const EngineParams& p,
                        RunFront& front, unsigned jobs) {
  // The checks, in order, exactly as run_files makes them.
  std::vector<Task> tasks(files.size());
  // The outputs do not exist yet, so an output that an earlier file of the
  // run will write is found by its path as well as by its identity.
  std::map<std::string, Clash> planned;
  auto where = [](const std::string& path) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::absolute(path).lexically_normal().string() : canonical.string();
  };
  RunOutputs outputs;
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const RunFile& f : files) inputs.emplace_back(f.name, f.input);
  outputs.start(inputs);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const RunFile& f = files[i];
    Task& t = tasks[i];
    if (is_report(f.input, report_path)) {
      t.plan = Plan::refuse;
      t.refusal_error = error_input;
      t.refusal = report_input_refusal(f.name);
    } else if (sp.writes_files) {
      t.output = front.output_of(f);
      const bool on_disk = !t.output.temporary && !t.output.stream;
      Clash other = on_disk ? outputs.clash(t.output.path, i) : Clash{};
      if (on_disk && other.empty()) {
        const auto it = planned.find(where(t.output.path));
        if (it != planned.end()) other = it->second;
      }
      if (on_disk && is_report(t.output.path, report_path)) {
        t.plan = Plan::refuse;
        t.refusal_error = error_output;
        t.refusal = report_output_refusal(f.name, t.output.shown);
      } else if (!other.empty()) {
        t.plan = Plan::refuse;
        t.refusal_error = error_output;
        t.refusal = clash_refusal(f.name, t.output.shown, other);
        t.naming = f.name + " -> " + other.file;
      } else if (on_disk) {
        outputs.wrote(t.output.path, t.output.shown, f.name);
        planned.emplace(where(t.output.path), Clash{t.output.shown, f.name});
      }
    }
  }

  // The workers take the files in order, at most a few ahead of the one
  // being played back, so what waits in memory stays bounded. Where no
  // output is a stream (held in memory until its turn) more may wait: each
  // waiting file is an output being synced.
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0, playing = 0;
  bool stop = false;
  const bool any_stream = std::any_of(tasks.begin(), tasks.end(),
                                      [](const Task& t) { return t.output.stream != nullptr; });
  const std::size_t ahead = std::max<std::size_t>(2 * jobs, any_stream ? 4 : tails_at_once);
  const bool streams = front.reads_streams();
  auto finished = [&](Task& t, int go_on, bool out_of_memory) {
    std::lock_guard<std::mutex> lock(mutex);
    t.go_on = go_on;
    t.out_of_memory = out_of_memory;
    t.finished = true;
    // Memory ran short: no further file begins (the run ends after this one).
    if (out_of_memory) stop = true;
    changed.notify_all();
  };
  const bool defer_tails = sp.writes_files && !any_stream;
  TailQueue tails(defer_tails ? unsigned(std::min<std::size_t>(tails_at_once, tasks.size())) : 0,
                  finished);
  auto work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || next >= tasks.size() || next < playing + ahead; });
        if (stop || next >= tasks.size()) return;
        i = next++;
      }
      Task& t = tasks[i];
      int go_on = 0;
      bool out_of_memory = false;
      std::unique_ptr<OutputTail> tail;
      if (t.plan == Plan::run) {
        EngineParams own = p;
        own.temporary = t.output.temporary;
        ByteSink* stream = t.output.stream ? &t.data : nullptr;
        const bool streamed = stream || (!sp.writes_files && streams);
        if (!streamed && defer_tails) own.later = &tail;
        try {
          go_on = streamed
                      ? run_engine_on_stream(sp, files[i].name, files[i].input, stream, own, t.told)
                      : run_engine(sp, files[i].name, files[i].input, t.output.path, own, t.told);
        } catch (const std::bad_alloc&) {
          out_of_memory = true;
        }
        platform::wipe(own.scramble.password);
      }
      if (tail)
        tails.add(TailQueue::Job{std::move(tail), &t});
      else
        finished(t, go_on, out_of_memory);
    }
  };
  std::vector<std::thread> workers;
  try {
    for (unsigned k = 0; k < std::max(jobs, 1u); ++k) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer workers than asked (no memory for another stack); with none,
    // the files go one at a time on this thread, as without -j.
  }
  if (workers.empty()) return run_files(sp, files, report_path, p, front);

  bool all_done = true;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    Task& t = tasks[i];
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return t.finished; });
    }
    bool done = false;
    if (!front.start_file(i, files.size(), files[i].name)) break;
    if (t.plan == Plan::refuse) {
      front.refuse(t.refusal_error, t.refusal, t.naming);
    } else {
      t.told.play(front.sink());
      if (t.output.stream && !t.data.bytes.empty())
        t.output.stream->write_all(t.data.bytes.data(), t.data.bytes.size());
      if (t.out_of_memory) {
        front.sink().out_of_memory();
        front.end_file(false);
        all_done = false;
        break;
      }
      if (sp.printed && t.go_on) front.end_printed_file();
      done = front.file_done(t.go_on);
    }
    t.told = RecordingSink();
    t.data.bytes = std::string();
    all_done = all_done && done;
    front.end_file(done);
    std::lock_guard<std::mutex> lock(mutex);
    playing = i + 1;
    changed.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    changed.notify_all();
  }
  for (std::thread& w : workers) w.join();
  return all_done;
}

}  // namespace textproc
