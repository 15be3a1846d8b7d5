// Start-up, the main loop and the ways the program ends, on a scripted terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::waiting);
  // The bar's labels from the message file, at their columns.
  EXPECT_EQ(row(0).substr(0, texts::msg(texts::Group::label, 24).size()), texts::msg(texts::Group::label, 24));
  EXPECT_NE(row(0).find(texts::msg(texts::Group::label, 25)), std::string::npos);
  EXPECT_EQ(row(24).substr(0, texts::msg(texts::Group::status_line, 0).size()),
            texts::msg(texts::Group::status_line, 0));
  EXPECT_EQ(ui::help_context, 1);
  EXPECT_EQ(attr(24, 0), 0x3F);  // status line: entry 19, white on cyan
}

TEST_F(Startup, AltXEndsWithGoodbyeAndCodeZero) {
  term.feed(key::alt_x);
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_FALSE(term.is_open());
  EXPECT_NE(closed_row(10).find("Thanks for using TexMILL v" TEXMILL_VERSION), std::string::npos);
  EXPECT_EQ(term.cursor_row(), 23);
}

TEST_F(Startup, EscOnTheBarNeverEndsTheProgram) {
  term.feed({key::esc, key::esc, key::esc});
  ProgramEnd end = run();
  EXPECT_EQ(end.kind, ProgramEnd::waiting);
}

TEST_F(Startup, ExitItemEndsAtOnce) {
  // Selection pull-down (bar item 1), then its exit item by the quick letter of label 3.
  std::string exit_label = "";
  term.feed({key::right, key::enter});
  ProgramEnd probe = run();
  ASSERT_EQ(probe.kind, ProgramEnd::waiting);
  exit_label = texts::msg(texts::Group::label, 3);
  ASSERT_FALSE(exit_label.empty());
  term.feed({key::right, key::enter, exit_label[0]});
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
}

struct FatalCase {
  const char* missing;
  const char* line;
  bool directory;  // a directory of that name stands in its place
};

class FatalResource : public Startup, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalResource, FatalLineOnRow24AndCodeOne) {
  std::string dir = own_resources();
  std::filesystem::remove(dir + GetParam().missing);
  if (GetParam().directory) std::filesystem::create_directory(dir + GetParam().missing);
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 1);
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
                           return std::string(param_info.param.missing).substr(8) +
                                  (param_info.param.directory ? "_directory" : "");
                         });

TEST_F(Startup, ShortMessageFileIsFatal) {
  std::string dir = own_resources();
  { std::ofstream(dir + "texmill.msg") << "only one line\n"; }
  ProgramEnd end = run();
  ASSERT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_NE(closed_row(24).find("Error reading TEXMILL.MSG !!"), std::string::npos);
}

struct SwitchCase {
  std::vector<std::string> args;
  bool mono;
};

class MonochromeSwitch : public Startup, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MonochromeSwitch, OnlyTheOneArgumentSlashM) {
  ProgramEnd end = run(GetParam().args);
  ASSERT_EQ(end.kind, ProgramEnd::waiting);
  EXPECT_EQ(term.monochrome(), GetParam().mono);
  // The status line: entry 19 is 0x3F in colour, 0x0F in monochrome.
  EXPECT_EQ(attr(24, 0), GetParam().mono ? 0x0F : 0x3F);
}

INSTANTIATE_TEST_SUITE_P(Args, MonochromeSwitch,
                         ::testing::Values(SwitchCase{{"/m"}, true}, SwitchCase{{"/M"}, true},
                                           SwitchCase{{"/mono"}, false}, SwitchCase{{"-m"}, false},
                                           SwitchCase{{"/m", "x"}, false}, SwitchCase{{}, false}),
                         [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

}  // namespace
