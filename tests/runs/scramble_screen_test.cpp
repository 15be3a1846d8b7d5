// SCRAMBLE and UNSCRAMBLE through run_batch: the password form, the report,
// the files replaced in place (the default settings), skipped files.
#include <sstream>
#include <string>
#include <vector>

#include "engines/engine_params.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "run_fixture.h"
#include "runs/run.h"
#include "runs/run_forms.h"
#include "shell/app.h"
#include "ui/program_state.h"

namespace runs_test {
namespace {

using Rows = std::vector<std::string>;
const std::string dashes(78, '-');
const std::string signature = "TexMILL SCRAMBLE\n";

// The keys that type a password and accept the form.
std::vector<int> typed(const std::string& password) {
  std::vector<int> keys(password.begin(), password.end());
  keys.push_back(key::enter);
  return keys;
}

// Screen row (0-24) of the first row showing `text`, -1 if none.
int row_showing(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 0; std::getline(in, line); ++r)
    if (line.find(text) != std::string::npos) return r;
  return -1;
}

class ScrambleScreenTest : public RunTest {
 protected:
  // One run of `code` with `password` typed into the form, ending at the
  // result screen.
  void run(int code, const std::string& password) {
    screens.clear();
    at_waits({typed(password), {key::space}});
    EXPECT_EQ(textproc::run_batch(code), 0);
    EXPECT_EQ(waits_left(), 0);
  }
};

// The password shows as a mask while it is typed (inner blanks masked too),
// and after the run neither the password nor the form's copy of it is left.
TEST_F(ScrambleScreenTest, ThePasswordIsMaskedAndWipedAfterTheRun) {
  make_file("a.txt", "text\n");
  select({"a.txt"});
  screens.clear();
  at_waits({{'s', ' ', 'c'}, {'r', key::enter}, {key::space}});
  EXPECT_EQ(textproc::run_batch(textproc::code_scramble), 0);
  bool masked_seen = false;
  for (const std::string& screen : screens) {
    masked_seen = masked_seen || screen.find(field_prompt(34) + "***") != std::string::npos;
    EXPECT_EQ(screen.find("s c"), std::string::npos) << screen;
  }
  EXPECT_TRUE(masked_seen);
  for (const std::string& screen : screens) EXPECT_EQ(screen.find("s cr"), std::string::npos);
  EXPECT_EQ(read_file("a.txt").substr(0, 17), signature);
  EXPECT_EQ(textproc::run_answers().password, "");
  EXPECT_EQ(kit::fld_text(kit::fm_field(textproc::run_forms().password, 0)), "");
  // Nor is any letter of it still held where the keys were queued.
  for (int k : term.held_keys()) EXPECT_TRUE(k != 's' && k != 'c' && k != 'r') << k;
}

TEST_F(ScrambleScreenTest, ScrambleAndUnscrambleReplaceTheFilesInPlace) {
  // Binary: CR LF, a Ctrl-Z with text after it and every byte value survive.
  std::string bin;
  for (int i = 0; i < 256; ++i) bin += char(i);
  const std::string text = "secret\r\n\x1a after the mark\n";
  make_file("a.txt", text);
  make_file("b.bin", bin);
  select({"a.txt", "b.bin"});

  run(textproc::code_scramble, "Key1");
  const std::string form = seen_screen(field_prompt(34));
  EXPECT_EQ(row_showing(form, field_prompt(34)), 13);  // the form at row 12, inside its border
  EXPECT_EQ(read_file("a.txt").substr(0, 17), signature);
  EXPECT_EQ(read_file("a.txt").size(), text.size() + 25);
  EXPECT_EQ(read_file("b.bin").substr(0, 17), signature);
  EXPECT_EQ(result_image_rows(), (Rows{notice(22), "", "File : a.txt", "File : b.bin", dashes}));
  EXPECT_TRUE(seen("Ready..."));

  run(textproc::code_unscramble, "Key1");
  EXPECT_EQ(row_showing(seen_screen(field_prompt(34)), field_prompt(34)), 14);  // one row down
  EXPECT_EQ(read_file("a.txt"), text);
  EXPECT_EQ(read_file("b.bin"), bin);
  EXPECT_EQ(result_image_rows(), (Rows{notice(23), "", "File : a.txt", "File : b.bin", dashes}));
  EXPECT_EQ(ui::help_context, 1);
}

TEST_F(ScrambleScreenTest, SkippedFilesAreReportedAndTheBatchGoesOn) {
  make_file("a.txt", "first\n");
  make_file("b.txt", "second\n");
  select({"a.txt", "b.txt"});
  run(textproc::code_scramble, "one");
  const std::string a_scrambled = read_file("a.txt");
  make_file("c.txt", "plain\n");
  select({"c.txt", "a.txt", "b.txt"});

  run(textproc::code_scramble, "one");  // c is scrambled, a and b already are
  EXPECT_EQ(result_image_rows(), (Rows{notice(22), "", "File : c.txt", "File : a.txt", notice(24),
                                       "File : b.txt", notice(24), dashes}));
  EXPECT_EQ(read_file("a.txt"), a_scrambled);

  make_file("c.txt", "plain\n");
  run(textproc::code_unscramble, "two");
  EXPECT_EQ(result_image_rows(), (Rows{notice(23), "", "File : c.txt", notice(25), "File : a.txt",
                                       notice(26), "File : b.txt", notice(26), dashes}));
  EXPECT_EQ(read_file("a.txt"), a_scrambled);
  EXPECT_EQ(read_file("c.txt"), "plain\n");
  EXPECT_TRUE(seen("Ready..."));
  for (const char* left : {"TMP1.$$$", "TMP2.$$$", "TMP3.$$$"}) EXPECT_FALSE(file_exists(left));
}

TEST_F(ScrambleScreenTest, EscOrABlankPasswordRunsNothing) {
  make_file("a.txt", "x\n");
  select({"a.txt"});
  for (const std::vector<int>& keys : {std::vector<int>{key::esc}, typed("   ")}) {
    at_waits({keys});
    EXPECT_EQ(textproc::run_batch(textproc::code_scramble), 0);
    EXPECT_EQ(waits_left(), 0);
    EXPECT_TRUE(result_image_rows().empty());
    EXPECT_EQ(read_file("a.txt"), "x\n");
  }
}

}  // namespace
}  // namespace runs_test
