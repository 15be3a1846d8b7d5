// Times every subprogram's engine on real text against the shell tool that
// does the same job, on the same input and into the same kind of sink, and
// against cat copying the input there (the physical limit). Engine, tool and
// cat run interleaved, round after round; each figure is the median.
//
// Usage: bench_engines [--dir D] [--mb N] [--runs N] [--input F] [--in-place] [NAME-PART]
//   D    where the corpus and the outputs live (default /tmp/texmill-bench)
//   N    corpus size in MB (200), rounds (5)
//   F    another input instead of the corpus (a file of empty lines, say)
//   --in-place  the line transforms replace a fresh copy of the input, as
//        the program's default settings do (the output is synced before it
//        replaces the input); the tools and cat likewise, with sync and mv
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus.h"
#include "engines/file_engine.h"
#include "engines/line_index.h"
#include "engines/page_layout.h"
#include "engines/scramble.h"

namespace fs = std::filesystem;
using namespace textproc;

namespace {

// Report text goes to a FILE: a file, or a pipe into cat (as grep's does).
class StreamSink : public RunSink {
 public:
  explicit StreamSink(std::FILE* f) : f_(f) {}
  void begin_file(std::string_view) override {}
  void report(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), f_); }
  void progress(std::int64_t, std::int64_t) override {}
  void end_file() override {}
  bool poll_abort() override { return false; }
  void error(int n, std::string_view detail) override {
    std::fprintf(stderr, "engine error %d: %.*s\n", n, int(detail.size()), detail.data());
  }
  void report_undeletable() override {}

 protected:
  std::FILE* f_;
};

// PRINT as the screen driver does it: every line through the page layout.
class PrintSink : public StreamSink, public PageOutput {
 public:
  explicit PrintSink(std::FILE* f) : StreamSink(f), layout_(*this) {
    layout_.start_run(PageSettings{}, 512 + 8);
  }
  void begin_file(std::string_view name) override { layout_.begin_file(name); }
  void report(std::string_view text) override { layout_.print_line(text); }
  void end_file() override { layout_.end_file(); }
  void write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), f_); }
  std::string date_text() override { return "December 24, 2026"; }
  void page_pause() override {}

 private:
  PageLayout layout_;
};

// The program's default settings.
EngineParams params(int code) {
  EngineParams p;
  p.code = code;
  p.linelength = 255;
  p.tab_width = 4;
  p.embspace = 1;
  p.date_time = 0;
  return p;
}

enum class Sink { file, pipe, none };

struct Row {
  std::string name;
  std::function<void(const std::string& in, const std::string& out, std::FILE* report)> engine;
  std::string tool;  // shell command with IN and OUT
  Sink sink;
  double allowed;  // the target: engine time at most this multiple of the tool's
  bool transform = false;  // a line transform, which can replace its input
};

std::string shell_quoted(const std::string& s) { return "'" + s + "'"; }

std::string fill(std::string command, const std::string& in, const std::string& out) {
  for (auto [key, value] : {std::pair{"IN", in}, std::pair{"OUT", out}})
    for (std::size_t at; (at = command.find(key)) != std::string::npos;)
      command.replace(at, std::string_view(key).size(), shell_quoted(value));
  return command;
}

double timed(const std::function<void()>& job) {
  const auto t0 = std::chrono::steady_clock::now();
  job();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The engine with its report going where the row says.
double time_engine(const Row& r, const std::string& in, const std::string& out) {
  return timed([&] {
    std::FILE* report = r.sink == Sink::pipe ? popen("cat > /dev/null", "w")
                                             : std::fopen(((out.empty() ? in : out) + ".report").c_str(), "wb");
    r.engine(in, out, report);
    if (r.sink == Sink::pipe) pclose(report);
    else std::fclose(report);
  });
}

std::string cat_command(Sink sink) {
  switch (sink) {
    case Sink::pipe: return "cat IN | cat > /dev/null";
    case Sink::none: return "cat IN > /dev/null";
    default: return "cat IN > OUT";
  }
}

std::vector<Row> rows() {
  std::vector<Row> v;
  auto transform = [](EngineParams p) {
    return [p](const std::string& in, const std::string& out, std::FILE* report) {
      StreamSink sink(report);
      EngineParams q = p;
      q.temporary = out.empty();  // in place
      process_file("corpus.txt", in, out, q, sink);
    };
  };
  v.push_back({"UNTAB", transform(params(code_untab)), "expand -t4 IN > OUT", Sink::file, 1, true});
  v.push_back({"TAB", transform(params(code_tab)), "unexpand -a -t4 IN > OUT", Sink::file, 1, true});
  EngineParams strip = params(code_strip);
  strip.strip_mode = strip_trail;
  v.push_back({"STRIP (trailing)", transform(strip), "sed 's/[ \\t]*$//' IN > OUT", Sink::file, 1, true});
  v.push_back({"TOUPPER", transform(params(code_toupper)), "tr a-z A-Z < IN > OUT", Sink::file, 1, true});
  EngineParams trunc = params(code_truncate);
  trunc.trunc = {80, false, ' '};
  v.push_back({"TRUNCATE (80)", transform(trunc), "cut -c1-80 IN > OUT", Sink::file, 1, true});
  EngineParams muta = params(code_muta);
  muta.search_text = "the";
  muta.replace_text = "THE";
  v.push_back({"MUTA (the->THE)", transform(muta), "sed 's/the/THE/g' IN > OUT", Sink::file, 1, true});
  EngineParams fgrep = params(code_fgrep);
  fgrep.fgrep.text = {"the", "", ""};
  v.push_back({"FGREP (the)",
               [fgrep](const std::string& in, const std::string&, std::FILE* report) {
                 StreamSink sink(report);
                 scan_file("corpus.txt", in, fgrep, sink);
               },
               "grep -n -F the IN | cat > /dev/null", Sink::pipe, 1});
  v.push_back({"PRINT",
               [](const std::string& in, const std::string&, std::FILE* report) {
                 PrintSink sink(report);
                 scan_file("corpus.txt", in, params(code_print), sink);
               },
               "pr -l66 IN > OUT", Sink::file, 1});
  EngineParams scramble = params(code_scramble);
  scramble.scramble.password = "Pa55word";
  v.push_back({"SCRAMBLE (8 chars)", transform(scramble),
               "openssl enc -aes-128-ctr -K 000102030405060708090a0b0c0d0e0f "
               "-iv 0f0e0d0c0b0a09080706050403020100 -in IN -out OUT",
               Sink::file, 2});
  v.back().engine = [scramble](const std::string& in, const std::string& out, std::FILE* report) {
    StreamSink sink(report);
    scramble_file("corpus.txt", in, out, scramble, sink);
  };
  v.push_back({"viewer index",
               [](const std::string& in, const std::string&, std::FILE*) {
                 LineIndex index;
                 if (index.build(in, [] { return false; }) != LineIndex::Result::done)
                   std::fprintf(stderr, "index failed\n");
               },
               "wc -l IN > /dev/null", Sink::none, 3});
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "/tmp/texmill-bench", only, input;
  bool in_place = false;
  std::int64_t megabytes = 200;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--mb" && i + 1 < argc) megabytes = std::atoll(argv[++i]);
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--input" && i + 1 < argc) input = argv[++i];
    else if (a == "--in-place") in_place = true;
    else only = a;
  }
  fs::create_directories(dir);
  const std::string in = input.empty() ? dir + "/corpus.txt" : input, out = dir + "/out.txt";
  if (input.empty() && !bench::ensure_corpus(in, megabytes * 1000 * 1000)) return 2;
  const double mb = double(fs::file_size(in)) / 1e6;

  std::printf("input: %s, %.1f MB%s; tools with LC_ALL=C; median of %d interleaved runs%s\n\n",
              in.c_str(), mb, input.empty() ? " of real text" : "", runs,
              in_place ? "; in place (each output synced, then over a fresh copy)" : "");
  std::printf("%-19s %8s %8s %7s %8s %7s  %s\n", "subprogram", "engine s", "tool s", "ratio",
              "cat s", "e/cat", "target");
  bool all_met = true;
  for (const Row& r : rows()) {
    if (r.name.find(only) == std::string::npos || (in_place && !r.transform)) continue;
    const std::string copy = dir + "/in-place.txt";
    const std::string source = in_place ? copy : in;
    const std::string replace = in_place ? " && sync OUT && mv OUT " + shell_quoted(copy) : "";
    const std::string tool = "LC_ALL=C " + fill(r.tool + replace, source, out);
    const std::string cat = fill(cat_command(r.sink) + replace, source, out);
    // A fresh copy for each in-place run, on disk before the clock starts.
    auto fresh = [&] {
      if (in_place) shell("cp " + shell_quoted(in) + " " + shell_quoted(copy) + " && sync " + shell_quoted(copy));
    };
    std::vector<double> e, t, c;
    for (int i = 0; i < runs; ++i) {
      fresh();
      e.push_back(time_engine(r, source, in_place ? "" : out));
      fresh();
      t.push_back(timed([&] { shell(tool); }));
      fresh();
      c.push_back(timed([&] { shell(cat); }));
    }
    const double em = median(e), tm = median(t), cm = median(c);
    const bool met = em <= tm * r.allowed;
    all_met = all_met && met;
    char target[32];
    std::snprintf(target, sizeof target, "<= %gx %s", r.allowed, met ? "met" : "MISSED");
    std::printf("%-19s %8.3f %8.3f %6.2fx %8.3f %6.2fx  %s   vs %s\n", r.name.c_str(), em, tm,
                em / tm, cm, em / cm, target,
                r.tool.substr(0, r.tool.find(" IN")).c_str());
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove(out, ec);
  fs::remove(out + ".report", ec);
  fs::remove(dir + "/in-place.txt", ec);
  fs::remove(dir + "/in-place.txt.report", ec);
  return all_met ? 0 : 1;
}
