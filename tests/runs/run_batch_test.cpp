// Runs over temporary files with scripted keys: questions, the file loop,
// pause and abort, the report on the screen, errors that stop the batch.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "engines/run_sink.h"
#include "kit/keys.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "support/memory_limit.h"
#include "runs/output.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "run_settings/file_loop.h"
#include "runs/screen_sink.h"
#include "shell/app.h"
#include "ui/program_state.h"
#include "texts/messages.h"
#include "ui/status.h"

namespace runs_test {
namespace {

const std::string dashes(78, '-');

class RunBatchTest : public RunTest {
 protected:
  settings::Settings& s = settings::current();
};

TEST_F(RunBatchTest, UntabOverTwoFilesReplacesBothAndShowsReady) {
  make_file("a.txt", "a\tb\n");
  make_file("b.txt", "\tx\n");
  select({"a.txt", "b.txt"});
  at_waits({{key::space}});  // the result screen after "Ready..."
  EXPECT_EQ(textproc::run_batch(1), 0);
  EXPECT_EQ(read_file("a.txt"), "a   b\n");
  EXPECT_EQ(read_file("b.txt"), "    x\n");
  const std::string ready = seen_screen("Ready...");
  ASSERT_FALSE(ready.empty());
  EXPECT_NE(ready.find(label(22) + ":   2 -   2"), std::string::npos);
  EXPECT_EQ(result_image_rows(),
            (std::vector<std::string>{notice(2), "", "File : a.txt", "File : b.txt", dashes}));
  EXPECT_EQ(waits_left(), 0);
  EXPECT_EQ(ui::help_context, 1);  // back at the menus
  EXPECT_EQ(ui::run_active, 0);
}

// A name with control characters (a newline is allowed in a Linux name)
// keeps its heading on one row of the result screen, shown as the file list
// shows it; a report file keeps the name's bytes.
// The full bar of each file stands 50 ms; the output replaces the input
// within that pause, not after it, and a file whose replacing takes time
// (here 30 ms of the clock) waits only the rest.
TEST_F(RunBatchTest, EachFilesPauseHoldsItsReplacingAndLastsFiftyMilliseconds) {
  struct ReplacingClock : FakeClock {
    std::function<std::string()> a_now;
    std::vector<std::pair<int, std::string>> sleeps;  // ms, a.txt then
    void sleep_ms(int ms) override {
      FakeClock::sleep_ms(ms);
      sleeps.emplace_back(ms, a_now());
    }
  };
  make_file("a.txt", "a\tb\n");
  make_file("b.txt", "\tx\n");
  select({"a.txt", "b.txt"});
  at_waits({{key::space}});
  ReplacingClock replacing;
  replacing.a_now = [this] { return read_file("a.txt"); };
  platform::set_clock(&replacing);
  textproc::run_batch(1);
  platform::set_clock(&clock);
  std::vector<int> pauses;
  for (const auto& [ms, a] : replacing.sleeps)
    if (ms == 50) pauses.push_back(ms);
  ASSERT_EQ(pauses.size(), 2u);
  // The first file's pause ends with a.txt already replaced.
  const auto first = std::find_if(replacing.sleeps.begin(), replacing.sleeps.end(),
                                  [](const auto& slept) { return slept.first == 50; });
  EXPECT_EQ(first->second, "a   b\n");
  EXPECT_EQ(read_file("b.txt"), "    x\n");
}

TEST_F(RunBatchTest, TimeSpentAfterTheFullBarCountsTowardsItsPause) {
  struct StepClock : FakeClock {
    long long extra = 0;
    std::vector<int> sleeps;
    void sleep_ms(int ms) override {
      FakeClock::sleep_ms(ms);
      sleeps.push_back(ms);
    }
    long long ticks_ms() override { return slept_ms + extra; }
  };
  StepClock step;
  platform::set_clock(&step);
  {
    textproc::ScreenSink sink(report_run);
    struct Case {
      long long spent;
      std::vector<int> sleeps;
    };
    for (const Case& c : {Case{0, {50}}, Case{30, {20}}, Case{50, {}}, Case{400, {}}}) {
      step.sleeps.clear();
      sink.end_file();
      step.extra += c.spent;
      sink.finish_pause();
      sink.finish_pause();  // once only
      EXPECT_EQ(step.sleeps, c.sleeps) << "spent " << c.spent;
    }
    // A pause still open when the run ends is waited out.
    step.sleeps.clear();
    sink.end_file();
  }
  EXPECT_EQ(step.sleeps, std::vector<int>{50});
  platform::set_clock(&clock);
}

TEST_F(RunBatchTest, ANameWithANewlineKeepsItsHeadingOnOneRow) {
  make_file("a\nb.txt", "\tx\n");
  make_file("c\x01.txt", "\ty\n");
  select({"a\nb.txt", "c\x01.txt"});
  at_waits({{key::space}});
  textproc::run_batch(1);
  EXPECT_EQ(read_file("a\nb.txt"), "    x\n");
  EXPECT_EQ(result_image_rows(), (std::vector<std::string>{notice(2), "", "File : a\u25D9b.txt",
                                                           "File : c\u263A.txt", dashes}));

  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  at_waits({{key::space}});
  textproc::run_batch(1);
  EXPECT_EQ(read_file("REPORT.TXT"),
            notice(2) + "\n\nFile : a\nb.txt\nFile : c\x01.txt\n" + dashes + "\n");
}

TEST_F(RunBatchTest, LockIndicatorsFollowTheKeyboardDuringARun) {
  make_file("a.txt", "x\n");
  select({"a.txt"});
  term.lock_state.caps = true;
  at_waits({{key::space}});
  textproc::run_batch(5);
  EXPECT_EQ(row(0).substr(66, 2), "CL");
  EXPECT_EQ(row(0).substr(63, 2), "  ");
}

TEST_F(RunBatchTest, ExtensionModeWritesBesideTheInputAndKeepsIt) {
  s.extentionflag = 0;
  s.extention = "OUT";
  make_file("read.me", "A\n");
  select({"read.me"});
  at_waits({{key::space}});
  textproc::run_batch(6);  // TOLOWER
  EXPECT_EQ(read_file("read.me"), "A\n");
  EXPECT_EQ(read_file("read.OUT"), "a\n");
}

TEST_F(RunBatchTest, ACtrlZThatCutsTheInputShortIsInTheReport) {
  s.extentionflag = 0;
  s.extention = "OUT";
  make_file("dos.txt", "A\r\n\x1a" + std::string(300, 'B'));
  select({"dos.txt"});
  at_waits({{key::space}});
  textproc::run_batch(6);  // TOLOWER
  EXPECT_EQ(read_file("dos.OUT"), "a\r\n");
  EXPECT_EQ(result_image_rows(),
            (std::vector<std::string>{notice(4), "", "File : dos.txt", texts::msg(texts::Group::further, 1) + "4", dashes}));
}

TEST_F(RunBatchTest, EscDuringTheFirstFileStopsTheBatchAndKeepsTheInput) {
  std::string big;
  for (int i = 0; i < 300; ++i) big += "\tline\n";
  make_file("a.txt", big);
  make_file("b.txt", "\tb\n");
  select({"a.txt", "b.txt"});
  // Every report text polls the keyboard; the run forgets an Esc from the
  // three texts of its heading, so dropped keys come first.
  term.feed({'q', 'q', 'q', key::esc});
  at_waits({});         // no "Ready...", no result screen
  textproc::run_batch(1);
  EXPECT_EQ(read_file("a.txt"), big);
  EXPECT_EQ(read_file("b.txt"), "\tb\n");
  EXPECT_FALSE(seen("Ready..."));
  for (const auto& e : std::filesystem::directory_iterator(root))
    EXPECT_EQ(e.path().filename().string().find("TMP"), std::string::npos) << e.path();
  EXPECT_EQ(textproc::driver_run().aborted, 1);
}

TEST_F(RunBatchTest, SpacePausesWithTheResultScreenAndTheRunGoesOn) {
  make_file("a.txt", "x\ty\n");
  select({"a.txt"});
  term.feed(key::space);
  at_waits({{key::space}, {key::space}});  // the pause, then the end of the run
  textproc::run_batch(1);
  const std::string pause = seen_screen(status_text(5));
  ASSERT_FALSE(pause.empty());
  EXPECT_NE(pause.find(status_text(9)), std::string::npos);  // the result screen's status line
  EXPECT_TRUE(seen("Ready..."));
  EXPECT_EQ(read_file("a.txt"), "x   y\n");
}

TEST_F(RunBatchTest, OtherKeysDuringARunAreDropped) {
  make_file("a.txt", "x\ty\n");
  select({"a.txt"});
  term.feed('q');
  at_waits({{key::space}});
  textproc::run_batch(1);
  EXPECT_TRUE(seen("Ready..."));
  EXPECT_EQ(read_file("a.txt"), "x   y\n");
}

TEST_F(RunBatchTest, StripBlanksAsksTheModeInTheBox) {
  make_file("a.txt", "  x  \n");
  select({"a.txt"});
  at_waits({{key::down, key::enter}, {key::space}});  // "Trailing", then the result screen
  textproc::run_batch(4);
  EXPECT_EQ(read_file("a.txt"), "  x\n");
  EXPECT_EQ(result_image_rows().front(), notice(7));
}

TEST_F(RunBatchTest, EscInTheStripBoxRunsNothing) {
  make_file("a.txt", "  x  \n");
  select({"a.txt"});
  at_waits({{key::esc}});
  textproc::run_batch(4);
  EXPECT_EQ(read_file("a.txt"), "  x  \n");
  EXPECT_TRUE(result_image_rows().empty());
}

TEST_F(RunBatchTest, TruncateLengthOutsideOneToLinelengthIsRefusedByTheForm) {
  s.linelength = 10;
  textproc::run_answers().trunc_length = 80;
  make_file("a.txt", "abcdefghijklmnop\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::esc}});  // refused: the form stays; Esc leaves it
  textproc::run_batch(7);
  EXPECT_EQ(read_file("a.txt"), "abcdefghijklmnop\n");
  EXPECT_TRUE(seen(status_text(3)));
  EXPECT_EQ(textproc::run_answers().trunc_length, 80);
  EXPECT_EQ(ui::help_context, 1);
}

TEST_F(RunBatchTest, TruncateCutsAndPadsWithABlank) {
  textproc::run_answers().trunc_length = 5;
  textproc::run_answers().trunc_fill = 1;
  textproc::run_answers().trunc_fill_char = "*";  // set back to a blank before every run
  make_file("a.txt", "abcdefg\nab\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(7);
  EXPECT_EQ(read_file("a.txt"), "abcde\nab   \n");
  EXPECT_EQ(result_image_rows().front(), notice(14));
}

TEST_F(RunBatchTest, MutaWithAnEmptySearchTextIsRefused) {
  textproc::run_answers().search_text.clear();
  make_file("a.txt", "the cat\n");
  select({"a.txt"});
  // Enter on the empty form, a key for the error window, then Esc on the form shown again.
  at_waits({{key::enter}, {key::enter}, {key::esc}});
  textproc::run_batch(3);
  EXPECT_TRUE(seen(error_text(ui::error_empty_search)));
  EXPECT_EQ(read_file("a.txt"), "the cat\n");
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(waits_left(), 0);
}

TEST_F(RunBatchTest, MutaReplacesAndReportsTheChangedLines) {
  textproc::run_answers().search_text = "cat";
  textproc::run_answers().replace_text = "   ";  // blank: the matches are deleted
  make_file("a.txt", "the cat\nno match\nA cat, a cat\n");
  make_file("b.txt", "nothing\n");
  select({"a.txt", "b.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(3);
  EXPECT_EQ(read_file("a.txt"), "the \nno match\nA , a \n");
  EXPECT_EQ(textproc::run_answers().replace_text, "");
  EXPECT_EQ(result_image_rows(),
            (std::vector<std::string>{notice(1), "", notice(9) + "cat", notice(10).substr(0, 14), "",
                                      "File : a.txt", "    1 : the", "    3 : A , a", dashes}));
}

TEST_F(RunBatchTest, FgrepHeadingShowsTheGroupedExpression) {
  textproc::run_answers().fgrep_text1 = "red";
  textproc::run_answers().fgrep_text2 = "blue";
  textproc::run_answers().fgrep_text3 = "green";
  textproc::run_answers().fgrep_op1 = 1;   // AND
  textproc::run_answers().fgrep_op2 = 0;   // OR
  textproc::run_answers().fgrep_group = 1; // "(1 2) 3"
  make_file("a.txt", "red and blue\nred only\ngreen\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(0);
  EXPECT_EQ(result_image_rows(),
            (std::vector<std::string>{notice(0), "", notice(11) + "red", notice(12) + "blue",
                                      notice(13) + "green", notice(21) + "(1 AND 2) OR 3", "",
                                      "File : a.txt", "    1 : red and blue", "    3 : green",
                                      dashes}));
  EXPECT_EQ(read_file("a.txt"), "red and blue\nred only\ngreen\n");
}

// FGREP stops at a Ctrl-Z as the transforms do, and the report says where:
// the line after it, which holds the search text, was never searched.
TEST_F(RunBatchTest, FgrepSaysWhereACtrlZEndedItsSearch) {
  textproc::run_answers().fgrep_text1 = "red";
  textproc::run_answers().fgrep_text2 = "";
  textproc::run_answers().fgrep_text3 = "";
  make_file("a.txt", "red\n\x1ared again\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(0);
  const std::vector<std::string> rows = result_image_rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
            (std::vector<std::string>{"File : a.txt", "    1 : red",
                                      texts::msg(texts::Group::further, 1) + "5", dashes}));
}

// On the result screen tab stops count cells, so X stands in one column
// after é as after ASCII; the report file keeps the engine's bytes (é is
// two of them, so its tab gets one blank less).
TEST_F(RunBatchTest, ResultScreenTabStopsCountCellsAndTheReportFileKeepsBytes) {
  s.tab_width = 4;
  textproc::run_answers().fgrep_text1 = "X";
  make_file("a.txt", "ab\tX\n\xC3\xA9\tX\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(0);
  const std::vector<std::string> rows = result_image_rows();
  // "    1 : " is 8 cells: the stops after it fall at 12 (tab stops count
  // from the line's number, as the report has always laid them out).
  const std::string ascii = "    1 : ab  X", accented = "    2 : \xC3\xA9   X";
  EXPECT_NE(std::find(rows.begin(), rows.end(), ascii), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), accented), rows.end());

  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(0);
  const std::string report = read_file("REPORT.TXT");
  EXPECT_NE(report.find("    1 : ab  X\n"), std::string::npos) << report;
  EXPECT_NE(report.find("    2 : \xC3\xA9  X\n"), std::string::npos) << report;  // by bytes
}

TEST_F(RunBatchTest, EscOnTheFgrepFormRunsNothing) {
  make_file("a.txt", "x\n");
  select({"a.txt"});
  at_waits({{key::esc}});
  textproc::run_batch(0);
  EXPECT_TRUE(result_image_rows().empty());
}

TEST_F(RunBatchTest, PrintPutsEveryLineInTheReport) {
  make_file("a.txt", "one\ntwo\n");
  select({"a.txt"});
  at_waits({{key::space}});
  textproc::run_batch(8);
  EXPECT_EQ(result_image_rows(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(RunBatchTest, EmptySelectionReportsTheHeadingAndTheEndLine) {
  select({});
  at_waits({{key::space}});
  textproc::run_batch(5);
  EXPECT_TRUE(seen("Ready..."));
  EXPECT_EQ(result_image_rows(), (std::vector<std::string>{notice(5), "", dashes}));
}

TEST_F(RunBatchTest, OutputDirectoryThatCannotBeMadeCurrentEndsTheAction) {
  s.dirflag = 0;
  s.directory = "C:\\NOSUCH";
  make_file("a.txt", "\tx\n");
  select({"a.txt"});
  at_waits({{key::enter}});  // the error window
  textproc::run_batch(1);
  EXPECT_TRUE(seen(error_text(1)));
  EXPECT_TRUE(result_image_rows().empty());
  EXPECT_EQ(read_file("a.txt"), "\tx\n");
}

TEST_F(RunBatchTest, OutputDirectoryRunWritesThereAndKeepsTheCurrentDirectory) {
  std::filesystem::create_directory(root + "/out");
  s.dirflag = 0;
  s.directory = "C:\\OUT";  // found without regard to case
  make_file("a.txt", "\tx\n");
  select({"a.txt"});
  at_waits({{key::space}});
  textproc::run_batch(1);
  EXPECT_EQ(read_file("out/a.txt"), "    x\n");
  EXPECT_EQ(read_file("a.txt"), "\tx\n");
}

TEST_F(RunBatchTest, AnOutputThatNamesItsInputIsRefusedAndTheBatchStops) {
  s.dirflag = 0;
  s.directory = "C:\\";  // the current directory, and the name kept
  make_file("a.txt", "\tx\n");
  make_file("b.txt", "\ty\n");
  select({"a.txt", "b.txt"});
  at_waits({{key::enter}});  // the error window
  textproc::run_batch(1);
  EXPECT_TRUE(seen(error_text(7)));
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(read_file("a.txt"), "\tx\n");
  EXPECT_EQ(read_file("b.txt"), "\ty\n");
}

// Outputs that would destroy data of the same run: another selected input
// (EXTENTION=h over aio.c and aio.h), or an output an earlier file wrote
// (both into aio.TMP). Refused naming the input and the file that would be
// overwritten; the disk stays as it was.
TEST_F(RunBatchTest, AnOutputThatIsAnotherFileOfTheRunIsRefused) {
  struct Case {
    const char* extention;
    const char* first;    // the input refused
    const char* refused;  // the file its output would overwrite, in the error window
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"h", "aio.c", "aio.h", {"aio.c", "aio.h"}},
      {"TMP", "aio.h", "aio.TMP", {"aio.TMP", "aio.c", "aio.h"}},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(root)) std::filesystem::remove(e.path());
    s.extentionflag = 0;
    s.extention = c.extention;
    make_file("aio.c", "int\tc;\n");
    make_file("aio.h", "int\th;\n");
    select({"aio.c", "aio.h"});
    screens.clear();
    at_waits({{key::enter}});  // the error window
    textproc::run_batch(1);
    const std::string shown = seen_screen(error_text(7));
    ASSERT_FALSE(shown.empty()) << c.extention;
    EXPECT_NE(shown.find(std::string(c.first) + " -> " + c.refused), std::string::npos) << shown;
    EXPECT_FALSE(seen("Ready...")) << c.extention;
    EXPECT_EQ(read_file("aio.c"), "int\tc;\n") << c.extention;
    EXPECT_EQ(read_file("aio.h"), "int\th;\n") << c.extention;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.after) << c.extention;
  }
  // A second run into the same names still replaces last run's output.
  s.extention = "OUT";
  make_file("aio.OUT", "old\n");
  select({"aio.c"});
  at_waits({{key::space}});
  textproc::run_batch(1);
  EXPECT_EQ(read_file("aio.OUT"), "int c;\n");
}

// An output named like the open report file would empty the report under
// the run (and mix the two); it is refused before it is created.
TEST_F(RunBatchTest, AnOutputThatIsTheReportFileIsRefused) {
  s.scrfilprt = 2;
  s.output_file = "C:\\A.OUT";
  s.extentionflag = 0;
  s.extention = "OUT";
  make_file("a.OUT", "old report\n");
  make_file("a.txt", "\tx\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::enter}});  // append to the report; the error window
  textproc::run_batch(1);
  EXPECT_TRUE(seen(error_text(7)));
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(read_file("a.OUT").substr(0, 11), "old report\n");
  EXPECT_NE(read_file("a.OUT").find(notice(2)), std::string::npos);
}

TEST_F(RunBatchTest, AMissingInputShowsErrorSixAndStopsTheBatch) {
  make_file("b.txt", "\ty\n");
  select({"gone.txt", "b.txt"});
  at_waits({{key::enter}});
  textproc::run_batch(1);
  EXPECT_TRUE(seen(error_text(6)));
  EXPECT_EQ(read_file("b.txt"), "\ty\n");
}

// The engines report a failed read under error 6 and a failed write (a full
// disk, a size limit) under error 7: the words must not promise less.
TEST_F(RunBatchTest, EngineErrorTextsSayWhatTheEnginesReportUnderThem) {
  const struct {
    int error;
    const char* verb;
  } cases[] = {{textproc::error_input, "open"},   {textproc::error_input, "read"},
               {textproc::error_output, "create"}, {textproc::error_output, "write"}};
  for (const auto& c : cases)
    EXPECT_NE(error_text(c.error).find(c.verb), std::string::npos) << c.error << " " << c.verb;
}

}  // namespace
}  // namespace runs_test

namespace runs_test {
namespace {

// Memory running out in the middle of a run on the screen: error 12 ("Not
// enough free disk space or memory") as the viewer gives it, the input as it
// was and no temporary beside it; never an abort. Each limit in a child.
TEST_F(RunTest, MemoryRunningOutInARunIsError12AndLeavesTheFilesAsTheyWere) {
  if (!memory_limit::usable) GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "\tline " + std::to_string(i) + "\n";
  make_file("a.txt", text);
  select({"a.txt"});
  enum { whole = 0, error_12 = 1, other = 2 };
  int short_runs = 0, whole_runs = 0;
  for (long long margin = 0; margin <= (32ll << 20) && whole_runs == 0; margin += 128 << 10) {
    const memory_limit::ChildEnd end = memory_limit::run_limited(margin, [this](std::string&) {
      at_waits({{key::enter}, {key::space}, {key::space}});  // the error window or the result
      textproc::run_batch(1);
      if (seen(error_text(12))) return int(error_12);
      return read_file("a.txt").find('\t') == std::string::npos ? int(whole) : int(other);
    });
    ASSERT_TRUE(end.exited) << "killed by signal " << end.status << " with " << margin
                            << " bytes to spare";
    if (end.status == memory_limit::harness_short) continue;
    ASSERT_NE(end.status, int(other)) << margin;
    if (end.status == whole) ++whole_runs;
    if (end.status == error_12) {
      ++short_runs;
      EXPECT_EQ(read_file("a.txt"), text) << margin;
    }
    for (const auto& entry : std::filesystem::directory_iterator(root))
      EXPECT_EQ(entry.path().filename(), "a.txt") << "left behind with " << margin << " to spare";
  }
  EXPECT_GT(short_runs, 0) << "no limit made the run short of memory";
  EXPECT_EQ(whole_runs, 1) << "no limit let the run through";
}

// The next small file runs through its engine during the pause after the
// file before it (run_settings: run_ahead_most); what the user sees must not
// tell. A clock that, at each 50 ms pause, keeps the screen as it stands
// and whether the next file's temporary came up beside its untouched input.
struct PauseClock : FakeClock {
  std::string dir;
  std::function<void(int)> at_pause;  // the pause's number, from 0
  std::vector<std::string> screens;   // the screen at each pause
  std::vector<bool> ahead;            // a temporary showed up within wait_ms
  int wait_ms = 1000;
  std::size_t watched = 0;            // the pauses with a file after them
  void sleep_ms(int ms) override {
    FakeClock::sleep_ms(ms);
    if (ms != 50) return;
    std::string screen;
    for (int r = 0; r < 25; ++r) screen += kit_test::text_plane(r, 0, 1, 80) + "\n";
    screens.push_back(screen);
    if (at_pause) at_pause(int(ahead.size()));
    ahead.push_back(temporary_within(ahead.size() < watched ? wait_ms : 0));
  }
  bool temporary_within(int ms) const {
    for (int waited = 0; waited <= ms; waited += 5) {
      for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("TMP", 0) == 0) return true;
      if (ms == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

class RunAheadTest : public RunBatchTest {
 protected:
  void TearDown() override {
    textproc::run_ahead_most = 1 << 20;
    RunBatchTest::TearDown();
  }
  // What a run over `files` showed: the screens at each pause, the screens
  // where it waited for a key, the result rows, the files after it.
  struct Seen {
    std::vector<std::string> pauses, waits, result, files;
    std::vector<bool> ahead;
    bool operator==(const Seen& o) const {
      return pauses == o.pauses && waits == o.waits && result == o.result && files == o.files;
    }
  };
  Seen run(int code, const std::vector<std::pair<std::string, std::string>>& files,
           std::int64_t ahead_most, std::vector<std::vector<int>> waits,
           std::function<void(int)> at_pause = {}) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      make_file(name, bytes);
      names.push_back(name);
    }
    select(names);
    screens.clear();
    textproc::run_answers().search_text = "cat";  // MUTA's: the run clears them
    textproc::run_answers().replace_text = "dog";
    textproc::run_answers().trunc_length = 6;
    at_waits(std::move(waits));
    textproc::run_ahead_most = ahead_most;
    PauseClock paused;
    paused.dir = root;
    paused.wait_ms = ahead_most < 0 ? 0 : 1000;
    paused.watched = files.size() - 1;
    paused.at_pause = std::move(at_pause);
    platform::set_clock(&paused);
    textproc::run_batch(code);
    platform::set_clock(&clock);
    Seen seen{paused.screens, screens, result_image_rows(), {}, paused.ahead};
    for (const std::string& name : names) seen.files.push_back(read_file(name));
    EXPECT_FALSE(paused.temporary_within(0)) << "a temporary left behind";
    EXPECT_EQ(waits_left(), 0);
    return seen;
  }
};

std::string tabbed_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "\tcat " + std::to_string(i) + "\t|\n";
  return text;
}

// UNTAB, MUTA (report lines of its own) and TRUNCATE over three files, the
// middle one of many lines (several bar steps and key polls): the same
// pauses, screens, report and files with the files run ahead as without.
TEST_F(RunAheadTest, FilesRunAheadShowTheSameScreensInTheSameOrder) {
  struct Case {
    int code;
    std::vector<std::vector<int>> waits;
  };
  for (const Case& c : {Case{1, {{key::space}}}, Case{3, {{key::enter}, {key::space}}},
                        Case{7, {{key::enter}, {key::space}}}}) {
    const std::vector<std::pair<std::string, std::string>> files{
        {"a.txt", tabbed_lines(3)}, {"b.txt", tabbed_lines(700)}, {"c.txt", tabbed_lines(2)}};
    const Seen live = run(c.code, files, -1, c.waits);
    const Seen ahead = run(c.code, files, 1 << 20, c.waits);
    EXPECT_TRUE(live == ahead) << "code " << c.code;
    ASSERT_EQ(live.pauses.size(), 3u) << "code " << c.code;
    EXPECT_EQ(live.ahead, (std::vector<bool>{false, false, false})) << "code " << c.code;
    // b.txt and c.txt each came up as a temporary during the pause before them.
    EXPECT_EQ(ahead.ahead, (std::vector<bool>{true, true, false})) << "code " << c.code;
    EXPECT_NE(ahead.files[1], files[1].second) << "code " << c.code;
  }
}

// Esc typed during the first file's pause: the second file, already run
// into its temporary, stays exactly as it was and no temporary is left; the
// screens are those of the run without looking ahead.
TEST_F(RunAheadTest, EscInTheFirstPauseLeavesTheSecondFileUntouched) {
  const std::vector<std::pair<std::string, std::string>> files{{"a.txt", "\ta\n"},
                                                               {"b.txt", tabbed_lines(200)}};
  auto esc_in_first = [this](int pause) {
    if (pause == 0) term.feed(key::esc);
  };
  const Seen live = run(1, files, -1, {}, esc_in_first);
  const Seen ahead = run(1, files, 1 << 20, {}, esc_in_first);
  EXPECT_TRUE(live == ahead);
  ASSERT_FALSE(ahead.ahead.empty());
  EXPECT_TRUE(ahead.ahead[0]);  // b.txt's temporary stood ready
  EXPECT_EQ(ahead.files, (std::vector<std::string>{"    a\n", tabbed_lines(200)}));
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(textproc::driver_run().aborted, 1);
}

// An error of the second file (in place, its text cut short by a Ctrl-Z:
// error 7, the input kept) comes up only after the first file's pause.
TEST_F(RunAheadTest, AnErrorOfTheFileRunAheadShowsAfterThePauseBeforeIt) {
  const std::string cut = "A\r\n\x1a" + std::string(300, 'B');
  std::vector<std::size_t> waits_at_pause;
  const Seen ahead = run(1, {{"a.txt", "\ta\n"}, {"b.txt", cut}}, 1 << 20, {{key::enter}},
                         [&](int) { waits_at_pause.push_back(screens.size()); });
  ASSERT_FALSE(ahead.ahead.empty());
  EXPECT_TRUE(ahead.ahead[0]);
  EXPECT_EQ(waits_at_pause.front(), 0u);  // no error window before the first pause
  ASSERT_EQ(ahead.waits.size(), 1u);
  EXPECT_NE(ahead.waits[0].find(error_text(7)), std::string::npos);
  EXPECT_EQ(ahead.files, (std::vector<std::string>{"    a\n", cut}));
  const Seen live = run(1, {{"a.txt", "\ta\n"}, {"b.txt", cut}}, -1, {{key::enter}});
  EXPECT_TRUE(live == ahead);
}

// A file over the limit runs at its turn (its bar grows and the keys act
// while it runs); one at the limit runs ahead.
TEST_F(RunAheadTest, AFileOverTheLimitRunsAtItsTurn) {
  const std::string b = tabbed_lines(50);
  for (const std::int64_t most : {std::int64_t(b.size()) - 1, std::int64_t(b.size())}) {
    const Seen seen = run(1, {{"a.txt", "\ta\n"}, {"b.txt", b}}, most, {{key::space}});
    ASSERT_EQ(seen.ahead.size(), 2u);
    EXPECT_EQ(seen.ahead[0], most == std::int64_t(b.size())) << most;
    EXPECT_EQ(seen.files[1].find('\t'), std::string::npos) << most;
  }
}


}  // namespace
}  // namespace runs_test
