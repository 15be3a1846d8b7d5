// The command line and the screen program on the same files with the same
// settings: the same output files and the same report bytes (the screen's
// report file against --report).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/set_option.h"
#include "cli_fixture.h"
#include "config/config.h"
#include "config/settings.h"
#include "engines/engine_params.h"
#include "engines/subprograms.h"
#include "kit/keys.h"
#include "platform/keycodes.h"
#include "run_fixture.h"
#include "runs/run.h"
#include "runs/run_forms.h"

namespace runs_test {
namespace {

namespace fs = std::filesystem;
using namespace textproc;

// One row of the comparison, written by position in the table below. The password stands last and
// has a default, so rows that need none can leave it out.
struct SameRun {
  int code;
  std::vector<std::string> cli_args;          // the subprogram's own words and options
  std::function<void()> answer_questions;     // the screen's forms, filled in up front
  std::vector<std::vector<int>> keys;         // the screen's waits, the result screen last
  std::vector<std::pair<std::string, std::string>> sets;  // both programs' settings
  std::vector<std::string> outputs;           // files the run writes
  std::optional<std::string> password = std::nullopt;  // TEXMILL_PASSWORD of the command line
};

const std::string tabbed = "\tone\ttwo  \n  lead and trail  \r\n\"in  quotes\"    x\n";
// Lines with red, with blue, with both and with neither tell the search terms apart, and the
// 300-character line runs past the right margins of 40, 50 and 60 that some rows set.
const std::string words = "red apple\nblue sky\nred and blue\nnothing\n" + std::string(300, 'w') + "\n";

// Rows with no answers to fill in need a callable all the same: calling an empty std::function
// throws std::bad_function_call.
void no_questions() {}

// A case runs twice in the same directory, so put_inputs and take_results bracket each half and
// leave no output of the screen run for the command line run to find.
class ScreenEquivalenceTest : public RunTest, public ::testing::WithParamInterface<SameRun> {
 protected:
  void put_inputs() {
    make_file("a.txt", tabbed);
    make_file("b.txt", words);
  }
  // Every file of the directory but the inputs, by name, then removed.
  std::vector<std::pair<std::string, std::string>> take_results() {
    // a.txt and b.txt are collected too if present, which is how a run that changes them in place
    // gets compared.
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& e : fs::directory_iterator(root)) {
      const std::string name = e.path().filename().string();
      found.emplace_back(name, read_file(name));
      fs::remove(e.path());
    }
    // A directory is listed in no fixed order, so sorting is what lets two results be compared as
    // vectors.
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_P(ScreenEquivalenceTest, SameOutputsAndReport) {
  const SameRun& c = GetParam();
  settings::Settings& s = settings::current();
  for (const auto& [key, value] : c.sets) {
    std::string error;
    ASSERT_TRUE(cli::apply_set(s, key, value, error)) << error;
  }
  // Set after the row's pairs, so that no row can turn the report away from the file compared
  // below.
  s.scrfilprt = 2;
  s.output_file = "C:\\REPORT.TXT";

  put_inputs();
  select({"a.txt", "b.txt"});
  c.answer_questions();
  at_waits(c.keys);
  run_batch(c.code);
  const auto screen = take_results();

  // take_results has removed the inputs, and an in-place run may have rewritten them before that,
  // so the second half starts from fresh copies.
  put_inputs();
  // The command line gets bare names such as a.txt and REPORT.TXT, which resolve against the
  // current directory.
  fs::current_path(root);
  cli_test::ResourceFolder res;
  std::vector<std::string> cli = c.cli_args;
  // The screen names outputs by the settings, the command line by options.
  std::map<std::string, std::string> naming;
  // Inserting at begin() + 1 keeps the subprogram's word first and its own arguments behind the
  // options: untab with TAB_WIDTH 8 becomes untab --set TAB_WIDTH=8. Several --set options end up
  // in the reverse order of the row's pairs.
  for (const auto& [key, value] : c.sets) {
    if (key == "DIRFLAG" || key == "EXTENTIONFLAG" || key == "EXTENTION") naming[key] = value;
    else cli.insert(cli.begin() + 1, {"--set", key + "=" + value});
  }
  // operator[] yields an empty string for a setting the row lacks, so such a row gets neither
  // option. EXTENTIONFLAG 0 is tested first: with EXTENTION set to OUT it becomes --extension OUT,
  // while the toupper row, with both flags 1, becomes --in-place.
  if (textproc::subprogram(c.code).writes_files) {
    if (naming["EXTENTIONFLAG"] == "0") cli.insert(cli.begin() + 1, {"--extension", naming["EXTENTION"]});
    else if (naming["DIRFLAG"] == "1") cli.insert(cli.begin() + 1, "--in-place");
  }
  // The file names go last, behind the subprogram's own words: muta must meet red and its
  // replacement before a.txt.
  for (const char* f : {"--report", "REPORT.TXT", "a.txt", "b.txt"}) cli.push_back(f);
  const cli_test::Outcome o = cli_test::run_cli(cli, "", c.password);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  const auto command_line = take_results();

  EXPECT_EQ(command_line, screen);
  // Two runs that both wrote nothing would compare equal, so the files a row names must exist as
  // well.
  for (const std::string& out : c.outputs) {
    const bool written = std::any_of(screen.begin(), screen.end(),
                                     [&](const auto& f) { return f.first == out; });
    EXPECT_TRUE(written) << out;
  }
}

const std::vector<std::pair<std::string, std::string>> beside = {{"EXTENTIONFLAG", "0"},
                                                                  {"EXTENTION", "OUT"}};
std::vector<std::pair<std::string, std::string>> with(
    std::vector<std::pair<std::string, std::string>> more) {
  more.insert(more.begin(), beside.begin(), beside.end());
  return more;
}

INSTANTIATE_TEST_SUITE_P(
    Subprograms, ScreenEquivalenceTest,
    ::testing::Values(
        SameRun{code_untab, {"untab"}, no_questions, {{key::space}}, with({{"TAB_WIDTH", "8"}}),
                {"a.OUT", "b.OUT", "REPORT.TXT"}},
        SameRun{code_tab, {"tab"}, no_questions, {{key::space}}, with({{"EMBSPACEFLAG", "0"}}),
                {"a.OUT"}},
        SameRun{code_tolower, {"tolower"}, no_questions, {{key::space}}, beside, {"a.OUT"}},
        SameRun{code_toupper, {"toupper"}, no_questions, {{key::space}},
                {{"DIRFLAG", "1"}, {"EXTENTIONFLAG", "1"}}, {"a.txt", "b.txt"}},  // in place
        SameRun{code_strip, {"strip", "--leading"}, no_questions, {{key::enter}, {key::space}},
                beside, {"a.OUT"}},
        SameRun{code_strip, {"strip", "--both"}, no_questions,
                {{key::down, key::down, key::enter}, {key::space}}, beside, {"a.OUT"}},
        SameRun{code_truncate, {"truncate", "--length", "12", "--fill", " "},
                [] {
                  run_answers().trunc_length = 12;
                  run_answers().trunc_fill = 1;
                },
                {{key::enter}, {key::space}}, with({{"RIGHTMARGIN", "40"}}), {"b.OUT"}},
        SameRun{code_muta, {"muta", "red", "\"green \""},
                [] {
                  run_answers().search_text = "red";
                  run_answers().replace_text = "\"green \"";
                },
                {{key::enter}, {key::space}}, with({{"CASEFLAG", "1"}}), {"b.OUT"}},
        SameRun{code_fgrep, {"fgrep", "red", "--and", "blue", "--or", "nothing", "--group", "first"},
                [] {
                  // The operators pair up with the command line's options: 1 goes with --and, 0
                  // with --or, and group 1 with --group first.
                  run_answers().fgrep_text1 = "red";
                  run_answers().fgrep_text2 = "blue";
                  run_answers().fgrep_text3 = "nothing";
                  run_answers().fgrep_op1 = 1;
                  run_answers().fgrep_op2 = 0;
                  run_answers().fgrep_group = 1;
                },
                {{key::enter}, {key::space}}, {{"RIGHTMARGIN", "60"}}, {"REPORT.TXT"}},
        SameRun{code_print, {"print"}, no_questions, {{key::space}},
                {{"LINESPERPAGE", "30"}, {"PAGEHEADER", "3"}, {"PAGEFOOTER", "1"},
                 {"LINENUMBERS", "1"}, {"LEFTMARGIN", "4"}, {"RIGHTMARGIN", "50"}},
                {"REPORT.TXT"}},
        SameRun{code_scramble, {"scramble"}, no_questions,
                {{'k', '3', 'y', key::enter}, {key::space}}, beside, {"a.OUT"}, "k3y"}),
    CaseName{});

}  // namespace
}  // namespace runs_test
