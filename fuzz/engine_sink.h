/*
 * Collects in memory what an engine reports, so that a harness can examine it after the run.
 */
#pragma once
// A run sink for the engine harnesses: keeps the report and the errors.
#include <string>
#include <vector>

#include "engines/run_sink.h"

namespace fuzz {

class RecordingSink : public textproc::RunSink {
 public:
  void begin_file(std::string_view) override {}
  void report(std::string_view text) override { report_text.append(text); }
  // Latches: one bad pair of values marks the whole run, and later good ones do not clear it.
  void progress(std::int64_t done, std::int64_t total) override {
    if (done < 0 || done > total) bad_progress = true;
  }
  void end_file() override {}
  // No run is ever cut short by this sink.
  bool poll_abort() override { return false; }
  void error(int number, std::string_view detail) override {
    errors.push_back(std::to_string(number) + " " + std::string(detail));
  }
  void report_undeletable() override { undeletable = true; }

  std::string report_text;
  std::vector<std::string> errors;
  bool bad_progress = false;
  bool undeletable = false;
};

}  // namespace fuzz
