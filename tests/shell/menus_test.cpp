// The menu bar and its pull-downs in the running program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/settings.h"
#include "platform/keycodes.h"
#include "support/program_fixture.h"
#include "texts/messages.h"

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
