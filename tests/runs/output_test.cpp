// Report destinations: the report file with its question, the printer with
// its question, the page pause of Scroll Lock, wrapping at the right margin.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/output.h"
#include "runs/output_state.h"
#include "runs/print_text.h"
#include "runs/run.h"
#include "shell/app.h"
#include "ui/program_state.h"
#include "ui/status.h"

namespace runs_test {
namespace {

const std::string dashes(78, '-');

class OutputTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    make_file("in.txt", "\tx\n");
    select({"in.txt"});
  }
  void TearDown() override {
    unsetenv("TEXMILL_LPT1");
    RunTest::TearDown();
  }
  // UNTAB over in.txt into in.OUT (the report is what matters here).
  void run_untab() {
    s.extentionflag = 0;
    s.extention = "OUT";
    textproc::run_batch(1);
  }
  std::string report_of_untab() const {
    return notice(2) + "\n\nFile : in.txt\n" + dashes + "\n";
  }
  settings::Settings& s = settings::current();
};

TEST_F(OutputTest, ExistingReportFileYesAppends) {
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  make_file("report.txt", "old\n");
  at_waits({{key::enter}, {key::space}});  // Yes is preset; then the result screen
  run_untab();
  EXPECT_TRUE(seen(field_prompt(12)));
  EXPECT_TRUE(seen(status_text(7)));
  EXPECT_EQ(read_file("report.txt"), "old\n" + report_of_untab());
}

TEST_F(OutputTest, ExistingReportFileNoStartsItEmpty) {
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  make_file("report.txt", "old\n");
  at_waits({{key::space, key::enter}, {key::space}});  // Space turns Yes to No
  run_untab();
  EXPECT_EQ(read_file("report.txt"), report_of_untab());
  // The question's status line names the key that switches the answer.
  EXPECT_TRUE(seen(status_text(7)));
  EXPECT_NE(status_text(7).find("Space"), std::string::npos);
}

TEST_F(OutputTest, YesIsPresetAgainForEveryQuestion) {
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  make_file("report.txt", "old\n");
  at_waits({{key::space, key::enter}, {key::space}, {key::enter}, {key::space}});
  run_untab();
  run_untab();
  EXPECT_EQ(read_file("report.txt"), report_of_untab() + report_of_untab());
}

TEST_F(OutputTest, EscOnTheReportFileQuestionRunsNothing) {
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  make_file("report.txt", "old\n");
  at_waits({{key::esc}});
  run_untab();
  EXPECT_EQ(read_file("report.txt"), "old\n");
  EXPECT_FALSE(file_exists("in.OUT"));
  EXPECT_EQ(ui::help_context, 1);
}

TEST_F(OutputTest, NewReportFileIsCreatedWithoutAQuestion) {
  s.scrfilprt = 2;
  s.output_file = "C:\\NEW.PRT";
  at_waits({{key::space}});
  run_untab();
  EXPECT_FALSE(seen(field_prompt(12)));
  EXPECT_EQ(read_file("NEW.PRT"), report_of_untab());
}

TEST_F(OutputTest, ReportFileThatCannotBeOpenedIsErrorEight) {
  s.scrfilprt = 2;
  s.output_file = "C:\\NODIR\\R.PRT";
  at_waits({{key::enter}});
  run_untab();
  EXPECT_TRUE(seen(error_text(8)));
  EXPECT_FALSE(file_exists("in.OUT"));
}

// The report file is swapped for a FIFO (with a reader, so an open would
// not even wait) while the question about the existing file is on screen:
// the open finds a FIFO and refuses it, nothing goes into it, no run starts.
TEST_F(OutputTest, AReportFileSwappedForAFifoDuringTheQuestionIsRefused) {
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  make_file("report.txt", "old\n");
  const std::string fifo = root + "/report.txt";
  int reader = -1;
  const auto give_keys = term.on_starved;
  term.on_starved = [&, give_keys] {
    if (reader < 0) {
      std::filesystem::remove(fifo);
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    give_keys();
  };
  at_waits({{key::enter}, {key::enter}});  // append; then the error window
  run_untab();
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(seen(field_prompt(12)));
  EXPECT_TRUE(seen(error_text(8)));
  EXPECT_FALSE(file_exists("in.OUT"));
  char c = 0;
  EXPECT_LT(::read(reader, &c, 1), 1) << "the report went into the FIFO";
  ::close(reader);
}

TEST_F(OutputTest, TheReportFileIsNeverAnInputOfItsOwnRun) {
  s.scrfilprt = 2;
  s.output_file = "C:\\IN.TXT";
  at_waits({{key::enter}, {key::enter}});  // append; then the error window
  textproc::run_batch(8);
  EXPECT_TRUE(seen(error_text(6)));
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(read_file("in.txt").substr(0, 3), "\tx\n");
}

TEST_F(OutputTest, PrinterAnsweredNoRunsNothingAndYesIsRemembered) {
  const std::string printed = root + "/printed.txt";
  setenv("TEXMILL_LPT1", printed.c_str(), 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  textproc::output_answers().printer_ready = 0;
  at_waits({{key::enter}});  // the question starts at No
  run_untab();
  EXPECT_TRUE(seen(field_prompt(31)));
  EXPECT_FALSE(file_exists("printed.txt"));
  EXPECT_FALSE(file_exists("in.OUT"));

  at_waits({{key::space, key::enter}, {key::space}});
  run_untab();
  EXPECT_EQ(read_file("printed.txt"), report_of_untab());
  EXPECT_EQ(textproc::output_answers().printer_ready, 1);

  at_waits({{key::enter}, {key::space}});  // Yes now stands
  run_untab();
  EXPECT_EQ(read_file("printed.txt"), report_of_untab());
}

TEST_F(OutputTest, PrinterCommandGetsTheReportOnItsInput) {
  const std::string printed = root + "/spooled.txt";
  setenv("TEXMILL_LPT1", ("|tee " + printed).c_str(), 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  textproc::output_answers().printer_ready = 1;
  at_waits({{key::enter}, {key::space}});
  run_untab();
  EXPECT_EQ(read_file("spooled.txt"), report_of_untab());
}

TEST_F(OutputTest, FailingSpoolerIsReportedWhenTheDestinationCloses) {
  // It takes every byte and fails only at the end (grep finds no such line):
  // a command that ended at once would fail an earlier write instead,
  // whenever the machine is slow.
  setenv("TEXMILL_LPT1", "|grep -q no-such-line-in-any-report", 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  textproc::output_answers().printer_ready = 1;
  at_waits({{key::enter}, {key::space}, {key::enter}});  // question, result screen, error window
  run_untab();
  EXPECT_TRUE(seen(error_text(ui::error_report_write)));
}

TEST_F(OutputTest, PrinterThatCannotBeOpenedIsErrorEight) {
  setenv("TEXMILL_LPT1", "|no-such-spooler-command", 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  textproc::output_answers().printer_ready = 1;
  at_waits({{key::enter}, {key::enter}});
  run_untab();
  EXPECT_TRUE(seen(error_text(8)));
  EXPECT_FALSE(file_exists("in.OUT"));
}

TEST_F(OutputTest, ReportFileLinesAreWrappedAtTheRightMargin) {
  s.scrfilprt = 2;
  s.output_file = "C:\\R.PRT";
  s.rightmargin = 40;
  s.leftmargin = 3;
  s.formatprint = 0;  // PRINT then only wraps, as every other report does
  const std::string longline(50, 'z');
  make_file("in.txt", longline + "\n");
  at_waits({{key::space}});
  textproc::run_batch(8);
  EXPECT_EQ(read_file("R.PRT"), std::string(40, 'z') + "\n   " + std::string(10, 'z') + "\n");
}

TEST_F(OutputTest, ScrollLockStopsTheReportEveryFortyEightLines) {
  term.lock_state.scroll = true;
  ASSERT_EQ(textproc::out_open(report_run), 1);
  at_waits({{key::space}});
  for (int i = 1; i <= 47; ++i) textproc::out_text(report_run, "line\n");
  EXPECT_TRUE(screens.empty());
  const int tones = term.tones();
  textproc::out_text(report_run, "line 48\n");
  EXPECT_EQ(screens.size(), 1u);
  EXPECT_NE(screens.back().find(status_text(5)), std::string::npos);
  EXPECT_EQ(term.tones(), tones + 1);
  EXPECT_EQ(term.last_tone_hz(), 1600);
  EXPECT_EQ(report_run.result_lines, 0);
  EXPECT_EQ(ui::run_active, 1);
  textproc::out_close(report_run);
}

// The menus run with the cursor hidden; a run must not leave it standing
// on the screen, nor hide one that a caller showed.
TEST_F(OutputTest, TheCursorAfterARunIsAsItWasBefore) {
  for (const bool visible : {false, true}) {
    if (visible) kit::cur_set(5, 7);
    else kit::cur_hide();
    ASSERT_EQ(textproc::out_open(report_run), 1);
    EXPECT_FALSE(kit::cur_visible());
    textproc::out_close(report_run);
    EXPECT_EQ(kit::cur_visible(), visible);
  }
}

TEST_F(OutputTest, WithoutScrollLockTheReportDoesNotStop) {
  ASSERT_EQ(textproc::out_open(report_run), 1);
  at_waits({});
  for (int i = 1; i <= 100; ++i) textproc::out_text(report_run, "line\n");
  EXPECT_EQ(report_run.result_wrapped, 1);
  textproc::out_close(report_run);
}

struct WrapCase {
  std::string text;
  int left, right;
  std::string wrapped;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, WrapsAtTheRightMargin) {
  std::string out;
  textproc::wrap_text(GetParam().text, GetParam().left, GetParam().right, out);
  EXPECT_EQ(out, GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"abcd\n", 2, 4, "abcd\n"},        // the newline may follow the margin
                      WrapCase{"abcde", 2, 4, "abcde"},             // so may one more character
                      WrapCase{"abcdef", 2, 4, "abcd\n  ef"},
                      WrapCase{"abcdefghij\n", 1, 4, "abcd\n efgh\n ij\n"},
                      WrapCase{"abcdefgh\n", 0, 4, "abcd\nefgh\n\n"},
                      WrapCase{"abc\n\n", 2, 4, "abc\n\n"},
                      WrapCase{"abcdefg\n", 2, 3, "abc\n  def\n  g\n"},
                      WrapCase{"", 5, 40, ""}),
    CaseName());

}  // namespace
}  // namespace runs_test
