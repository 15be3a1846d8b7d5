// PRINT's report in the report file and on the printer: pages laid out when
// FORMATPRINT is on, only wrapping otherwise and for every other subprogram,
// the date of the headers, the stop after each page, an abort mid-file.
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "engines/engine_params.h"
#include "kit/keys.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/output_state.h"
#include "runs/run.h"
#include "runs/run_forms.h"

namespace runs_test {
namespace {

std::string blanks(int n) { return std::string(std::size_t(n), ' '); }
std::string newlines(int n) { return std::string(std::size_t(n), '\n'); }

class SeptemberClock : public platform::Clock {
 public:
  platform::LocalTime now() override { return {2026, 9, 5, 10, 0, 0}; }
  void sleep_ms(int) override {}
  long long ticks_ms() override { return 0; }
};

class PrintReportTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    s.scrfilprt = 2;
    s.output_file = "C:\\R.PRT";
  }
  void TearDown() override {
    unsetenv("TEXMILL_LPT1");
    RunTest::TearDown();
  }
  // PRINT over `names` into the new report file; Space leaves the result screen.
  std::string print(const std::vector<std::string>& names) {
    select(names);
    at_waits({{key::space}});
    textproc::run_batch(textproc::code_print);
    return read_file("R.PRT");
  }
  settings::Settings& s = settings::current();
};

TEST_F(PrintReportTest, FormattedPagesWithHeaderNumbersMarginAndFooter) {
  s.pageheader = 2;
  s.linenumbers = 1;
  s.leftmargin = 5;
  s.pagefooter = 1;
  s.footer_text = "end";
  s.linesperpage = 30;
  s.topbottommargin = 1;
  make_file("a.txt", "one\ntwo\n");
  make_file("b.txt", "");
  make_file("c.txt", "x");
  const auto header = [](const std::string& name) {
    return "\n" + blanks(5) + name + blanks(69 - 5 - int(name.size())) + "Page :    1\n\n\n";
  };
  const std::string footer = blanks(5 + 36) + "end\f\r";
  // Lines 7 to 29 of the page stay empty before the footer (the top margin,
  // the header and its blank lines, two lines are 6).
  EXPECT_EQ(print({"a.txt", "b.txt", "c.txt"}),
            header("a.txt") + blanks(5) + "    1 : one\n" + blanks(5) + "    2 : two\n" +
                newlines(23) + footer +                   // a.txt
                newlines(29) + footer +                   // b.txt: no header, a footer
                // c.txt ends without a newline: its line still ends, and
                // the footer stands on the same row as on the other pages.
                header("c.txt") + blanks(5) + "    1 : x\n" + newlines(24) + footer);
}

TEST_F(PrintReportTest, DefaultsPrintTheTopMarginAndAFormFeedPerFile) {
  make_file("a.txt", "one\n");
  make_file("b.txt", "two\n");
  EXPECT_EQ(print({"a.txt", "b.txt"}), "\n\none\n\f\r\n\ntwo\n\f\r");
}

TEST_F(PrintReportTest, FormatPrintOffOnlyWraps) {
  s.formatprint = 0;
  s.pageheader = 3;
  s.pagefooter = 1;
  s.footer_text = "end";
  s.linenumbers = 1;
  s.leftmargin = 2;
  s.rightmargin = 40;
  make_file("a.txt", "short\n" + std::string(45, 'z') + "\n");
  EXPECT_EQ(print({"a.txt"}), "short\n" + std::string(40, 'z') + "\n  " + std::string(5, 'z') + "\n");
}

TEST_F(PrintReportTest, TheDateCutsTheMonthNameToEightLetters) {
  SeptemberClock september;
  platform::set_clock(&september);
  s.pageheader = 3;
  make_file("a.txt", "one\n");
  const std::string out = print({"a.txt"});
  EXPECT_EQ(out, "\n\nSeptembe 05, 2026" + blanks(80 - 11 - 17) + "Page :    1\n\n\none\n\f\r");
}

TEST_F(PrintReportTest, OnTheScreenTheLinesAppearAsTheyAre) {
  s.scrfilprt = 1;
  s.pageheader = 3;
  s.linenumbers = 1;
  s.leftmargin = 5;
  make_file("a.txt", "one\ntwo\n");
  select({"a.txt"});
  at_waits({{key::space}});
  textproc::run_batch(textproc::code_print);
  EXPECT_EQ(result_image_rows(), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(file_exists("R.PRT"));
}

TEST_F(PrintReportTest, StopEachPagePausesAfterEveryPageAndAnyKeyGoesOn) {
  s.stopeachpage = 1;
  s.linesperpage = 30;
  s.topbottommargin = 0;
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "l" + std::to_string(i) + "\n";
  make_file("a.txt", lines);
  select({"a.txt"});
  at_waits({{key::esc}, {key::space}});  // Esc only ends the pause
  int tone_at_pause = 0;
  const auto feed = term.on_starved;
  term.on_starved = [&] {
    if (tone_at_pause == 0) tone_at_pause = term.last_tone_hz();
    feed();
  };
  textproc::run_batch(textproc::code_print);
  EXPECT_TRUE(seen(notice(17)));
  EXPECT_EQ(tone_at_pause, 1300);
  EXPECT_TRUE(seen("Ready..."));
  EXPECT_EQ(waits_left(), 0);
  const std::string out = read_file("R.PRT");
  EXPECT_EQ(out.find("\f\r"), lines.find("l30"));  // 29 lines a page
  EXPECT_EQ(out.substr(out.size() - 6), "l30\n\f\r");
}

TEST_F(PrintReportTest, EscMidFileStillEndsItsPage) {
  s.pagefooter = 1;
  s.footer_text = "f";
  make_file("a.txt", "one\ntwo\nthree\n");
  make_file("b.txt", "four\n");
  select({"a.txt", "b.txt"});
  term.feed(key::esc);  // read at the poll after the first line
  at_waits({});
  textproc::run_batch(textproc::code_print);
  EXPECT_FALSE(seen("Ready..."));
  EXPECT_EQ(read_file("R.PRT"), "\n\none\n" + newlines(63 - 3) + blanks(39) + "f\f\r");
}

TEST_F(PrintReportTest, ThePrinterGetsThePagesToo) {
  setenv("TEXMILL_LPT1", (root + "/printed.txt").c_str(), 1);
  s.scrfilprt = 3;
  s.printer_device = "LPT1";
  s.pageheader = 1;
  textproc::output_answers().printer_ready = 1;
  make_file("a.txt", "one\n");
  select({"a.txt"});
  at_waits({{key::enter}, {key::space}});
  textproc::run_batch(textproc::code_print);
  EXPECT_EQ(read_file("printed.txt"), "\n\n" + blanks(80 - 11) + "Page :    1\n\n\none\n\f\r");
}

// Reports of other subprograms on a file or printer destination are wrapped,
// never laid out on pages, whatever the print settings say.
class OtherReportsTest : public PrintReportTest {
 protected:
  void SetUp() override {
    PrintReportTest::SetUp();
    setenv("TEXMILL_LPT1", (root + "/printed.txt").c_str(), 1);
    s.scrfilprt = 3;
    s.printer_device = "LPT1";
    textproc::output_answers().printer_ready = 1;
    s.formatprint = 1;
    s.pageheader = 5;
    s.header_text = "HEAD";
    s.pagefooter = 1;
    s.footer_text = "FOOT";
    s.linenumbers = 1;
    s.leftmargin = 3;
    s.rightmargin = 40;
    make_file("a.txt", "cat " + std::string(40, 'c') + "\nno\n");
    select({"a.txt"});
    at_waits({{key::enter}, {key::enter}, {key::space}});  // the form, the printer, the result
  }
  // `numbered` is how the report's numbered line of a.txt comes out wrapped.
  void expect_wrapped_only(const std::string& numbered) {
    const std::string out = read_file("printed.txt");
    EXPECT_EQ(out.find('\f'), std::string::npos);
    EXPECT_EQ(out.find("HEAD"), std::string::npos);
    EXPECT_EQ(out.find("FOOT"), std::string::npos);
    EXPECT_EQ(out.find("Page :"), std::string::npos);
    EXPECT_NE(out.find("File : a.txt\n"), std::string::npos);
    EXPECT_NE(out.find(numbered), std::string::npos) << out;
    EXPECT_NE(out.find(std::string(78, '-').substr(0, 40) + "\n   "), std::string::npos);
  }
};

TEST_F(OtherReportsTest, Fgrep) {
  textproc::run_answers().fgrep_text1 = "cat";
  textproc::run_answers().fgrep_text2 = "";
  textproc::run_answers().fgrep_text3 = "";
  textproc::run_batch(textproc::code_fgrep);
  // One text: the number and the line wrap together.
  expect_wrapped_only("    1 : cat " + std::string(28, 'c') + "\n   " + std::string(12, 'c') + "\n");
}

TEST_F(OtherReportsTest, Muta) {
  textproc::run_answers().search_text = "cat";
  textproc::run_answers().replace_text = "cat";
  textproc::run_batch(textproc::code_muta);
  // The number and the changed line are two texts, each wrapped on its own.
  expect_wrapped_only("    1 : cat " + std::string(36, 'c') + "\n   " + std::string(4, 'c') + "\n");
}

}  // namespace
}  // namespace runs_test
