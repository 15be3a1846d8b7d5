// The menu bar and its pull-downs in the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "config/settings.h"
#include "kit/menu.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "support/program_fixture.h"
#include "texts/messages.h"
#include "ui/menu_state.h"

namespace {

using texts::Group;
using texts::msg;
using testsupport::ProgramEnd;

class Menus : public testsupport::ProgramTest {
 protected:
  std::string description_line() { return row(23).substr(0, msg(Group::description, 0).size()); }
  void write_config(const std::string& lines) {
    std::string dir = own_resources();
    std::ofstream(dir + "texmill.cfg", std::ios::binary) << "TexMILL setup file  -  test\r\n" << lines;
  }
  // Column of the check mark in the output pull-down's rows (items 0..2 on screen rows 2..4).
  int checked_output_item() {
    for (int i = 0; i < 3; ++i)
      if (term.cell(2 + i, 56).ch == U'\u221A') return i;
    return -1;
  }
};

TEST_F(Menus, SubprogramsAndViewSelectionStartUnavailable) {
  term.feed({key::right, key::enter});  // the selection pull-down
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(attr(0, 25), 0x1D);        // the subprogram bar item, entry 31
  EXPECT_EQ(attr(3, 12), 0x1D);        // "View selection", row 2 of the pull-down
  EXPECT_NE(attr(2, 12), 0x1D);        // "Select files" is available
}

TEST_F(Menus, AnUnavailableBarItemCannotBeChosenByItsLetter) {
  std::string label = "";
  term.feed({key::right});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  label = msg(Group::label, 26);
  term.feed({label[0]});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  // Nothing opened below the subprogram bar item.
  EXPECT_EQ(row(2).find(msg(Group::label, 4)), std::string::npos);
}

TEST_F(Menus, DownSkipsTheUnavailableItem) {
  term.feed({key::right, key::enter, key::down});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(row(23).substr(0, msg(Group::description, 2).size()), msg(Group::description, 2));
}

TEST_F(Menus, EscClosesThePullDownAndEscOnTheBarRestartsAtTheFirstItem) {
  term.feed({key::right, key::right, key::enter, key::esc});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(row(2).find(msg(Group::label, 8)), std::string::npos);  // settings pull-down gone
  EXPECT_EQ(row(23).substr(0, msg(Group::description, 20).size()), msg(Group::description, 20));
  term.feed({key::right, key::right, key::enter, key::esc, key::esc});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(row(23).substr(0, msg(Group::description, 17).size()), msg(Group::description, 17));
}

TEST_F(Menus, QuickSelectLettersWorkInEitherCase) {
  std::string files = "";
  term.feed({});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  files = msg(Group::label, 25);
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(files[0])));
  term.feed({lower});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_NE(row(2).find(msg(Group::label, 0)), std::string::npos);  // the selection pull-down is open
}

TEST_F(Menus, CheckMarkStandsBeforeTheDestinationOfTheConfiguration) {
  write_config("SCRFILPRT=2\r\n");
  term.feed({key::left, key::enter});  // the output pull-down (last bar item)
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(checked_output_item(), 1);
}

TEST_F(Menus, ChoosingADestinationMovesTheCheckMark) {
  term.feed({key::left, key::enter, key::down, key::down, key::enter});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(checked_output_item(), 2);
  EXPECT_EQ(settings::current().scrfilprt, 3);
}

TEST_F(Menus, TwoChoiceBoxOpensOnTheCurrentValueAndStoresTheChoice) {
  write_config("CASEFLAG=1\r\n");
  term.feed({key::right, key::right, key::enter, key::enter});  // case box (the subprogram item is skipped)
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(row(23).substr(0, msg(Group::description, 23).size()), msg(Group::description, 23));
  term.feed({key::right, key::right, key::enter, key::enter, 'o'});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  // "On " has quick letter O but so does "Off" at position 1: the first letter wins.
  EXPECT_EQ(settings::current().caseflag, 0);
}

TEST_F(Menus, AltXEndsTheProgramFromAPullDown) {
  term.feed({key::right, key::enter, key::down, key::alt_x});
  ProgramEnd end = run();
  EXPECT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
}

TEST_F(Menus, AClickOnAPullDownsFrameChoosesNothing) {
  // The settings pull-down draws its frame inside its area (columns 40 and
  // 64); row 2 holds its first item, whose case box would open beside it.
  write_config("CASEFLAG=0\r\n");
  term.click(0, 42);
  term.click(2, 40);
  term.click(2, 64);
  term.click(1, 50);  // the top of the frame
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_NE(row(2).find(msg(Group::label, 8)), std::string::npos) << screen_text();  // still open
  EXPECT_EQ(row(4).find(msg(Group::further, 31)), std::string::npos) << screen_text();  // no case box
  EXPECT_EQ(settings::current().caseflag, 0);
}

TEST_F(Menus, ClicksChooseFromTheBarThePullDownsAndTheTwoChoiceBoxes) {
  write_config("CASEFLAG=0\r\n");
  for (bool click_outside : {false, true}) {
    term.click(0, 42);  // "Settings"
    term.click(2, 44);  // its first item: the case box beside it
    term.click(4, 67);  // "Off" in the box
    term.click(0, 57);  // "Output": the settings pull-down closes, this one opens
    term.click(4, 58);  // its third item: the printer
    if (click_outside) term.click(12, 5);
    ASSERT_EQ(run().kind, ProgramEnd::waiting);
    EXPECT_EQ(settings::current().caseflag, 1);
    EXPECT_EQ(settings::current().scrfilprt, 3);
    // The output pull-down stays open after its item ran, until the click outside.
    EXPECT_EQ(checked_output_item(), click_outside ? -1 : 2);
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Every message file shipped with the program, the English one first.
std::vector<std::string> shipped_message_files() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(testsupport::bundled_resources())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("texmill", 0) == 0 && e.path().extension() == ".msg") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class MenuLetters : public testsupport::ProgramTest, public ::testing::WithParamInterface<std::string> {};

// Whatever the language, each menu's letters choose one item each: a letter
// or digit inside the label, no two alike (either case).
TEST_P(MenuLetters, EveryMenuHasDistinctQuickLettersInsideItsLabels) {
  const std::string dir = own_resources();
  fs::copy_file(testsupport::bundled_resources() + GetParam(), dir + "texmill.msg",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  const ui::Menus& mm = ui::menus();
  const std::pair<const char*, kit::Menu*> all[] = {{"menu bar", mm.bar},
                                                    {"selection", mm.selection},
                                                    {"subprograms", mm.subprograms},
                                                    {"settings", mm.settings},
                                                    {"output", mm.output}};
  for (const auto& [name, menu] : all) {
    ASSERT_NE(menu, nullptr) << name;
    std::set<char32_t> letters;
    for (int i = 0; i < kit::mn_item_count(menu); ++i) {
      const kit::MenuItem* it = kit::mn_item(menu, i);
      const std::u32string label = kit::decode(kit::mi_label(it));
      const int pos = kit::mi_quick_pos(it);
      ASSERT_TRUE(pos >= 0 && pos < static_cast<int>(label.size())) << name << " item " << i;
      const char32_t c = label[static_cast<std::size_t>(pos)];
      EXPECT_TRUE(c < 128 && std::isalnum(static_cast<int>(c))) << name << " item " << i;
      EXPECT_TRUE(letters.insert(c < 128 ? static_cast<char32_t>(std::toupper(static_cast<int>(c))) : c).second)
          << name << ": the letter of item " << i << " (" << kit::mi_label(it) << ") is taken";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MenuLetters, ::testing::ValuesIn(shipped_message_files()),
                         [](const ::testing::TestParamInfo<std::string>& param_info) {
                           std::string id;
                           for (char c : param_info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return id;
                         });

// A label that marks its letter gets that letter, on screen and on the key.
TEST_F(Menus, ALabelsMarkMovesItsQuickLetter) {
  const std::string dir = own_resources();
  std::ifstream in(dir + "texmill.msg", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::size_t at = bytes.find("\nFiles\n");  // the bar's label 25
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + 1, 5, "Fi~l~es");
  std::ofstream(dir + "texmill.msg", std::ios::binary) << bytes;
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(row(0).substr(10, 5), "Files");
  EXPECT_EQ(attr(0, 12), attr(0, 0));   // the new letter looks like the About item's "A"
  EXPECT_NE(attr(0, 10), attr(0, 12));  // the old one is plain
  term.feed({'l'});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_NE(screen_text().find(msg(Group::label, 0)), std::string::npos);  // the selection pull-down
}

}  // namespace
