// Times the line engines over a generated text file, through the same
// per-file loop the program runs, against the shell tools that do the same
// job on the same file. Usage: bench_engines [megabytes [engine-name-part]]
// (default 100 MB, every engine).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "textproc/engines/file_engine.h"

namespace fs = std::filesystem;
using namespace textproc;

namespace {

// The report goes to a file, as grep's and sed's output does; the rest of the
// screen work is left out.
class FileSink : public RunSink {
 public:
  explicit FileSink(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) {
    if (f_) std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
  }
  ~FileSink() override {
    if (f_) std::fclose(f_);
  }
  void begin_file(std::string_view) override {}
  void report(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), f_); }
  void progress(std::int64_t, std::int64_t) override {}
  void end_file() override {}
  bool poll_abort() override { return false; }
  void error(int n, std::string_view detail) override {
    std::fprintf(stderr, "engine error %d: %.*s\n", n, int(detail.size()), detail.data());
  }
  void report_undeletable() override {}

 private:
  std::FILE* f_;
};

// A deterministic mix of words ("the" among them), single blanks, runs of
// blanks, tabs, indentation and trailing blanks, lines of 0 to ~200 bytes.
void generate(const std::string& path, std::int64_t bytes) {
  static const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                                "int", "return", "while", "value", "x", "for", "Theory",
                                "a", "of", "and", "to", "in", "is", "that", "it", "with"};
  std::uint64_t seed = 0x9e3779b97f4a7c15ull;
  auto next = [&](std::uint32_t n) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return std::uint32_t(seed % n);
  };
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::string line;
  std::int64_t written = 0;
  while (written < bytes) {
    line.clear();
    std::size_t target = next(200);
    if (next(4) == 0) line.append(next(3), '\t');
    if (next(5) == 0) line.append(1 + next(8), ' ');
    while (line.size() < target) {
      line += words[next(sizeof words / sizeof *words)];
      switch (next(10)) {
        case 0: line.append(2 + next(7), ' '); break;
        case 1: line += '\t'; break;
        default: line += ' '; break;
      }
    }
    if (next(3) == 0) line.append(next(4), ' ');
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    written += std::int64_t(line.size());
  }
  std::fclose(f);
}

double seconds_of(const std::function<void()>& job) {
  double best = 1e30;
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    job();
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

struct Row {
  const char* engine;
  EngineParams params;
  std::string tool;  // with IN and OUT placeholders
  double allowed;    // engine time may be this multiple of the tool's
};

std::string fill(std::string command, const std::string& in, const std::string& out) {
  for (auto [key, value] : {std::pair{"IN", in}, std::pair{"OUT", out}})
    for (std::size_t at; (at = command.find(key)) != std::string::npos;)
      command.replace(at, std::string_view(key).size(), "'" + value + "'");
  return command;
}

EngineParams params(int code) {
  EngineParams p;
  p.code = code;
  p.linelength = 512;
  p.tab_width = 4;
  p.date_time = 1;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 100;
  const std::string only = argc > 2 ? argv[2] : "";
  const fs::path dir = fs::temp_directory_path() / ("texmill_bench_" + std::to_string(std::rand()));
  fs::create_directories(dir);
  const std::string in = (dir / "input.txt").string(), out = (dir / "output.txt").string(),
                    report = (dir / "report.txt").string();
  generate(in, megabytes * 1000 * 1000);
  const double mb = double(fs::file_size(in)) / 1e6;

  std::vector<Row> rows;
  rows.push_back({"UNTAB", params(code_untab), "expand -t4 IN > OUT", 1.0});
  rows.push_back({"TAB", params(code_tab), "unexpand -a -t4 IN > OUT", 1.0});
  EngineParams strip = params(code_strip);
  strip.strip_mode = strip_trail;
  rows.push_back({"STRIP BLANKS (trailing)", strip, "sed 's/[ \\t]*$//' IN > OUT", 1.0});
  rows.push_back({"TOUPPER", params(code_toupper), "tr a-z A-Z < IN > OUT", 1.0});
  EngineParams trunc = params(code_truncate);
  trunc.trunc = {80, false, ' '};
  rows.push_back({"TRUNCATE (80)", trunc, "cut -c1-80 IN > OUT", 1.0});
  EngineParams muta = params(code_muta);
  muta.search_text = "the";
  muta.replace_text = "THE";
  rows.push_back({"MUTA (the->THE)", muta, "sed 's/the/THE/g' IN > OUT", 1.0});
  EngineParams fgrep = params(code_fgrep);
  fgrep.fgrep.text = {"the", "", ""};
  rows.push_back({"FGREP (the)", fgrep, "grep -n -F the IN > OUT", 2.0});

  std::printf("input: %.1f MB in %s; tools run with LC_ALL=C; best of 3\n\n", mb, dir.c_str());
  std::printf("%-24s %8s %9s   %-28s %8s %9s  %s\n", "engine", "s", "MB/s", "tool", "s", "MB/s",
              "target");
  bool all_met = true;
  for (const Row& r : rows) {
    if (std::string(r.engine).find(only) == std::string::npos) continue;
    double engine = seconds_of([&] {
      FileSink sink(report);
      if (r.params.code == code_fgrep) scan_file("input.txt", in, r.params, sink);
      else process_file("input.txt", in, out, r.params, sink);
    });
    std::string command = "LC_ALL=C " + fill(r.tool, in, out);
    double tool = seconds_of([&] {
      if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
    bool met = engine <= tool * r.allowed;
    all_met = all_met && met;
    std::string shown = r.tool.substr(0, r.tool.find(" IN"));
    if (shown == "tr a-z A-Z <") shown = "tr a-z A-Z";
    std::printf("%-24s %8.3f %9.1f   %-28s %8.3f %9.1f  %s\n", r.engine, engine, mb / engine,
                shown.c_str(), tool, mb / tool,
                met ? (r.allowed > 1 ? "met (within 2x)" : "met") : "MISSED");
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return all_met ? 0 : 1;
}
