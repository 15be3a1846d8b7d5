#pragma once
#include <string>

#include "engines/run_sink.h"
#include "runs/run_state.h"

// The engines' sink on the screen: the progress window, the report through
// out_text, the per-line key poll and the error window.
namespace textproc {

class ScreenSink : public RunSink {
 public:
  explicit ScreenSink(RunContext& run) : run_(run) {}
  ~ScreenSink() override { finish_pause(); }
  ScreenSink(const ScreenSink&) = delete;
  ScreenSink& operator=(const ScreenSink&) = delete;

  void begin_file(std::string_view name) override;
  void report(std::string_view text) override;
  void report_tabbed(std::string_view raw, std::string_view expanded, int tab_width) override;
  void progress(std::int64_t done, std::int64_t total) override;
  void end_file() override;
  bool poll_abort() override;
  void error(int error_number, std::string_view detail) override;
  void report_undeletable() override;
  // The rest of the 50 ms pause end_file began, if any: the driver calls it
  // when the file is closed and replaced, before the next file starts.
  void finish_pause();

 private:
  RunContext& run_;
  std::string heading_;  // "File : NAME" of the file being run
  bool pausing_ = false;
  long long pause_ends_ms_ = 0;
};

}  // namespace textproc
