// Start-up, the main loop and the ways the program ends, on a scripted terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "kit/screen.h"

#include "platform/keycodes.h"
#include "shell/app.h"
#include "support/program_fixture.h"
#include "texts/messages.h"
#include "ui/program_state.h"
#include "texmill_version.h"

using testsupport::ProgramEnd;

namespace {

class Startup : public testsupport::ProgramTest {
 protected:
  // Cells lie row by row, 80 to a row, so row 24 starts at cell 1920. A code above 127 becomes one
  // '?', which keeps the result 80 characters long and its offsets equal to screen columns.
  std::string closed_row(int r) const {
    std::string out;
    const auto& cells = term.closed_screen();
    for (int c = 0; c < 80; ++c) {
      char32_t ch = cells[r * 80 + c].ch;
      out += ch < 128 ? static_cast<char>(ch) : '?';
    }
    return out;
  }
};

TEST_F(Startup, ShowsMenuBarStatusLineAndDescriptionLine) {
  // With no key queued, the program starts up and stops at its first wait; run() reports that as
  // waiting.
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::waiting);
  // The bar's labels from the message file, at their columns.
  EXPECT_EQ(row(0).substr(0, texts::msg(texts::Group::label, 24).size()), texts::msg(texts::Group::label, 24));
  EXPECT_NE(row(0).find(texts::msg(texts::Group::label, 25)), std::string::npos);
  EXPECT_EQ(row(24).substr(0, texts::msg(texts::Group::status_line, 0).size()),
            texts::msg(texts::Group::status_line, 0));
  // run() sets the help context to 0 before the start, so the 1 must come from the program.
  EXPECT_EQ(ui::help_context, 1);
  EXPECT_EQ(attr(24, 0), 0x3F);  // status line: entry 19, white on cyan
}

TEST_F(Startup, AltXEndsWithGoodbyeAndCodeZero) {
  term.feed(key::alt_x);
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_FALSE(term.is_open());
  // The terminal is closed by now, so the text is read through closed_row(). TEXMILL_VERSION has
  // to be a string literal, as it is joined to the text before it by the preprocessor's neighbour,
  // literal concatenation.
  EXPECT_NE(closed_row(10).find("Thanks for using TexMILL v" TEXMILL_VERSION), std::string::npos);
  EXPECT_EQ(term.cursor_row(), 23);
}

TEST_F(Startup, EscOnTheBarNeverEndsTheProgram) {
  // The result must be waiting: all three keys are used up and the program still asks for another.
  term.feed({key::esc, key::esc, key::esc});
  ProgramEnd end = run();
  EXPECT_EQ(end.kind, ProgramEnd::waiting);
}

TEST_F(Startup, ExitItemEndsAtOnce) {
  // Selection pull-down (bar item 1), then its exit item by the quick letter of label 3.
  std::string exit_label = "";
  // This first run only gets the message texts loaded, so that label 3 can be read. The next run
  // starts the program afresh, which is why the way to the pull-down is fed again.
  term.feed({key::right, key::enter});
  ProgramEnd probe = run();
  ASSERT_EQ(probe.kind, ProgramEnd::waiting);
  exit_label = texts::msg(texts::Group::label, 3);
  // On an empty label, exit_label[0] would feed a zero character instead of a letter.
  ASSERT_FALSE(exit_label.empty());
  term.feed({key::right, key::enter, exit_label[0]});
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
}

// The colour-table entries the program sets over the kit's defaults, in
// colour and in monochrome.
TEST_F(Startup, SetsItsColourEntriesForBothModes) {
  struct Entry {
    int entry, colour, mono;
  };
  const Entry entries[] = {
      {21, 0x0E, 0x0F}, {20, 0x1E, 0x70}, {9, 0x30, 0x07},  {31, 0x1D, 0x07},
      {28, 0x70, 0x07}, {32, 0x98, 0x70}, {10, 0x2F, 0x0F}, {19, 0x3F, 0x0F},
  };
  // The monochrome run follows the colour one in the same process, so each start has to set the
  // entries for its own mode.
  for (bool mono : {false, true}) {
    // Both branches name the vector type because a bare brace list cannot be an operand of the
    // conditional operator.
    ASSERT_EQ(run(mono ? std::vector<std::string>{"/m"} : std::vector<std::string>{}).kind,
              ProgramEnd::waiting);
    for (const Entry& e : entries)
      EXPECT_EQ(kit::pal_get(e.entry), mono ? e.mono : e.colour)
          << "entry " << e.entry << (mono ? " in monochrome" : " in colour");
  }
}

// Alt-Z with a command interpreter that ends at once (a private stand-in).
class ShellKey : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    // run() leaves COMSPEC alone, so the value holds for every run of a test. It belongs to the
    // process, so TearDown takes it away again.
    setenv("COMSPEC", "/bin/true", 1);
  }
  void TearDown() override {
    unsetenv("COMSPEC");
    Startup::TearDown();
  }
};

TEST_F(ShellKey, TheShellLeavesTheCursorHiddenAsItFoundIt) {
  // The first run brings up the menus and pins down the starting state, a hidden cursor. The
  // second starts again and gets Alt-Z, so the single suspend counted below belongs to that key.
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  ASSERT_FALSE(term.cursor_visible());  // the menus hide it
  term.feed(key::alt_z);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(term.suspends(), 1);
  EXPECT_TRUE(term.is_open());
  EXPECT_FALSE(term.cursor_visible());
}

TEST_F(ShellKey, IsRefusedInTheViewer) {
  write_file("a.txt", "viewed\n");
  // Files, Select files; [.], [..], a.txt; F3 views it. Alt-Z only once the
  // viewer waits for keys: while it reads the file it drops them.
  term.feed({key::right, key::enter, key::enter, key::down, key::down, key::f3});
  bool pressed = false;
  // Called when a key is wanted and none is queued. The first call supplies Alt-Z; the second
  // throws the runtime_error that run() turns into waiting. Without the throw the test would have
  // no end to its script.
  term.on_starved = [&] {
    if (pressed) throw std::runtime_error("waiting");
    pressed = true;
    term.feed(key::alt_z);
  };
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  // Shows that Alt-Z really was fed; otherwise a suspend count of 0 would prove nothing.
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(screen_has("viewed")) << screen_text();
  EXPECT_EQ(term.suspends(), 0);
}

struct FatalCase {
  const char* missing;
  const char* line;
  bool directory;  // a directory of that name stands in its place
};

class FatalResource : public Startup, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalResource, FatalLineOnRow24AndCodeOne) {
  // The copy has to be made before run(), which passes the resources path on in TEXMILL. Removing
  // a file then leaves the bundled set untouched.
  std::string dir = own_resources();
  std::filesystem::remove(dir + GetParam().missing);
  // The file must be gone first, since the directory takes its name. The path then exists but
  // holds no readable file, and the program must end just as if it were missing.
  if (GetParam().directory) std::filesystem::create_directory(dir + GetParam().missing);
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 1);
  // The line is 28 characters long: 26 + 28 + 26 = 80, so this checks the centring and that the
  // rest of the row is blank.
  std::string expected = std::string(26, ' ') + GetParam().line + std::string(26, ' ');
  EXPECT_EQ(closed_row(24), expected);
  EXPECT_FALSE(term.is_open());
}

INSTANTIATE_TEST_SUITE_P(Files, FatalResource,
                         ::testing::Values(FatalCase{"texmill.msg", "Error reading TEXMILL.MSG !!", false},
                                           FatalCase{"texmill.scn", "Error reading TEXMILL.SCN !!", false},
                                           FatalCase{"texmill.msg", "Error reading TEXMILL.MSG !!", true},
                                           FatalCase{"texmill.scn", "Error reading TEXMILL.SCN !!", true}),
                         [](const auto& param_info) {
                           // Cutting the 8 characters of "texmill." leaves "msg" or "scn". The
                           // suffix keeps the names unique, as each file appears twice in the
                           // list.
                           return std::string(param_info.param.missing).substr(8) +
                                  (param_info.param.directory ? "_directory" : "");
                         });

TEST_F(Startup, ShortMessageFileIsFatal) {
  // One line in place of the whole English file ends the program. A translated file that is too
  // short only gives way to the English one.
  std::string dir = own_resources();
  { std::ofstream(dir + "texmill.msg") << "only one line\n"; }
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_NE(closed_row(24).find("Error reading TEXMILL.MSG !!"), std::string::npos);
}

// The arguments exclude the program name, which run() puts in front.
struct SwitchCase {
  std::vector<std::string> args;
  bool mono;
};

class MonochromeSwitch : public Startup, public ::testing::WithParamInterface<SwitchCase> {};

// The switch counts only as the sole argument, in either case of the letter: "/m" followed by "x"
// leaves colour on. Arguments that are not the switch do not stop the program from reaching its
// menus.
TEST_P(MonochromeSwitch, OnlyTheOneArgumentSlashM) {
  ProgramEnd end = run(GetParam().args);
  ASSERT_EQ(end.kind, ProgramEnd::waiting);
  EXPECT_EQ(term.monochrome(), GetParam().mono);
  // The status line: entry 19 is 0x3F in colour, 0x0F in monochrome.
  EXPECT_EQ(attr(24, 0), GetParam().mono ? 0x0F : 0x3F);
}

// Cases are named by index, case0 to case5, because test names may not hold characters such as '/'
// or '-'.
INSTANTIATE_TEST_SUITE_P(Args, MonochromeSwitch,
                         ::testing::Values(SwitchCase{{"/m"}, true}, SwitchCase{{"/M"}, true},
                                           SwitchCase{{"/mono"}, false}, SwitchCase{{"-m"}, false},
                                           SwitchCase{{"/m", "x"}, false}, SwitchCase{{}, false}),
                         [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

}  // namespace
