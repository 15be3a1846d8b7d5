#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_params.h"
#include "engines/run_sink.h"

namespace engine_test {

// The parameters of a run of subprogram `code` with the usual test settings:
// lines of 255 characters, tab width 4, the output keeps its own time.
inline textproc::EngineParams params(int code, int linelength = 255) {
  textproc::EngineParams p;
  p.code = code;
  p.linelength = linelength;
  p.tab_width = 4;
  p.date_time = 1;
  return p;
}

// Records everything an engine tells the outside world.
struct RecordingSink : textproc::RunSink {
  std::string report_text;
  std::vector<std::string> files;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress_calls;
  std::vector<std::pair<int, std::string>> errors;
  int undeletable = 0, end_files = 0, polls = 0;
  // Returns true from the n-th poll on (0 = never).
  int abort_at_poll = 0;
  std::function<void(int)> on_poll;

  void begin_file(std::string_view name) override { files.emplace_back(name); }
  void report(std::string_view text) override { report_text += text; }
  void progress(std::int64_t done, std::int64_t total) override {
    progress_calls.emplace_back(done, total);
  }
  void end_file() override { ++end_files; }
  bool poll_abort() override {
    ++polls;
    if (on_poll) on_poll(polls);
    return abort_at_poll > 0 && polls >= abort_at_poll;
  }
  void error(int n, std::string_view detail) override { errors.emplace_back(n, detail); }
  void report_undeletable() override { ++undeletable; }
  std::vector<std::string> cut_short;  // not_to_its_end's notices
  void not_to_its_end(std::string_view notice) override { cut_short.emplace_back(notice); }
};

// A fresh directory, removed with everything in it at the end of the test.
struct TempDir {
  std::filesystem::path path;
  // mkdtemp: a name no other test process (ctest -j) can be given too.
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "texmill_engine_test_XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp: no test directory");
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (auto& e : std::filesystem::directory_iterator(path)) v.push_back(e.path().filename());
    std::sort(v.begin(), v.end());
    return v;
  }
};

inline void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace engine_test
