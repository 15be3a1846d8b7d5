// A report destination that fails during the run: the error window names it
// at once, the run stops, the program goes on.
#include <sys/resource.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "config/settings.h"
#include "kit/keys.h"
#include "platform/exit_handlers.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/output_state.h"
#include "runs/run.h"
#include "ui/status.h"

namespace runs_test {
namespace {

class ReportFaultsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "a line of the input to be printed " + std::to_string(i) + "\n";
    make_file("in.txt", text);
    input = text;
    select({"in.txt"});
    platform::install_exit_handlers();  // as the program's start-up does
  }
  void TearDown() override {
    unsetenv("TEXMILL_LPT1");
    RunTest::TearDown();
  }
  // The error window's bottom border (screen row 13) names the destination.
  bool error_window_names(const std::string& name) const {
    std::istringstream screen(seen_screen(error_text(ui::error_report_write)));
    std::string line;
    for (int r = 0; r <= 13; ++r) std::getline(screen, line);
    return line.find(" " + name + " ") != std::string::npos;
  }
  settings::Settings& s = settings::current();
  std::string input;
};

TEST_F(ReportFaultsTest, AReportFileOverTheSizeLimitStopsTheRunAndIsNamed) {
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit lim = old;
  lim.rlim_cur = 8192;
  setrlimit(RLIMIT_FSIZE, &lim);
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.PRT";
  at_waits({{key::enter}});  // the error window, once
  textproc::run_batch(8);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(seen(error_text(ui::error_report_write)));
  EXPECT_TRUE(error_window_names("C:\\REPORT.PRT"));
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(waits_left(), 0);
  EXPECT_LE(read_file("REPORT.PRT").size(), 8192u);
  EXPECT_EQ(read_file("in.txt"), input);
  // The program goes on: the next run works.
  s.scrfilprt = 1;
  at_waits({{key::space}});
  textproc::run_batch(8);
  EXPECT_TRUE(seen("Ready..."));
}

TEST_F(ReportFaultsTest, APrinterCommandThatEndsEarlyIsReportedWhenItHappens) {
  setenv("TEXMILL_LPT1", "|true", 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  textproc::output_answers().printer_ready = 1;
  // The question; then `true` has ended before the first report line.
  at_waits({{key::enter}, {key::enter}});
  textproc::run_batch(8);
  EXPECT_TRUE(seen(error_text(ui::error_report_write)));
  EXPECT_TRUE(error_window_names("LPT1"));
  EXPECT_FALSE(seen("Ready..."));  // the run stopped at the failure
  EXPECT_EQ(waits_left(), 0);      // and said so once
}

}  // namespace
}  // namespace runs_test
