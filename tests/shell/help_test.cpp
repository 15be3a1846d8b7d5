// F1 topic help and Shift-F1 key pages in the running program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/help_window.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "support/program_fixture.h"
#include "texts/messages.h"

namespace {

using texts::Group;
using texts::msg;
using testsupport::ProgramEnd;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The first line of a topic of the bundled help file.
std::string topic_first_line(const std::string& keyword) {
  const auto lines = file_lines(testsupport::bundled_resources() + "texmill.hlp");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == keyword) return lines[i + 1];
  return "(no topic " + keyword + ")";
}

std::string first_page_line(const std::string& page) {
  return trimmed(file_lines(testsupport::bundled_resources() + page).at(0));
}

class Help : public testsupport::ProgramTest {
 protected:
  // Rows 1 to 24: the top row holds the clock, which moves on between runs.
  std::string below_top_row() const { return screen_text().substr(81); }
  // The text of n cells of a screen row from a column, trailing blanks
  // removed; n defaults to the help window's width inside its border.
  std::string text_at(int r, int col, int n = 78) const {
    return trimmed(kit::utf8(kit::decode(row(r)).substr(col, n)));
  }
  // The page window (22 x 60, centred) shows its text from row 2, column 11.
  static constexpr int page_row = 2, page_col = 11;
};

// Files pull-down opened, "Select files" current.
const std::vector<int> on_select_files = {key::right, key::enter};

TEST_F(Help, F1OnAMenuItemShowsItsTopicInTheProgramsPlace) {
  std::vector<int> keys = on_select_files;
  keys.push_back(key::f1);
  for (int k : keys) term.feed(k);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(17, 1), topic_first_line("*SELECT FILES"));
  const std::string title = msg(Group::window_title, 6);
  EXPECT_NE(row(16).find(title), std::string::npos);
  EXPECT_EQ(attr(16, 38), 0x1E);  // the title in entry 17
  EXPECT_EQ(attr(17, 1), 0x1F);   // the contents in entry 5
  EXPECT_EQ(term.cursor_row(), 17);
  EXPECT_EQ(term.cursor_col(), 1);
  EXPECT_NE(row(24).find(kit::help_scroll_hint), std::string::npos);
  EXPECT_EQ(attr(23, 2), 0x07);  // the drop shadow falls on the description line (entry 23)
}

TEST_F(Help, EscLeavesHelpAndTheScreenIsAsBefore) {
  for (int k : on_select_files) term.feed(k);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  const std::string before = below_top_row();
  for (int k : on_select_files) term.feed(k);
  term.feed({key::f1, key::down, key::esc});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(below_top_row(), before);
}

TEST_F(Help, ThePrintItemShowsTheGeneralMenuTopic) {
  write_file("a.txt", "text\n");
  // Mark the file (the last row, below [.] and [..]) so the Programs menu
  // opens, then down to PRINT (item 8).
  for (int k : on_select_files) term.feed(k);
  term.feed({key::enter, key::end, key::ins, key::esc, key::right});
  for (int i = 0; i < 8; ++i) term.feed(key::down);
  term.feed(key::f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(17, 1), topic_first_line("*MENU HELP"));
}

TEST_F(Help, ShiftF1InTheHelpWindowShowsHelpOnHelp) {
  for (int k : on_select_files) term.feed(k);
  term.feed({key::f1, key::shift_f1});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(page_row, page_col, 58).substr(0, first_page_line("texmill.hl!").size()),
            first_page_line("texmill.hl!"));
}

TEST_F(Help, AfterTheHelpOnHelpPageTheHelpWindowIsStillOpenWithItsTopic) {
  for (int k : on_select_files) term.feed(k);
  term.feed({key::f1, key::down, key::shift_f1, key::space});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(17, 1), topic_first_line("*SELECT FILES"));
  EXPECT_NE(row(24).find(kit::help_exit_hint), std::string::npos);
  EXPECT_EQ(term.cursor_row(), 18);  // the cursor where Down left it
  // Leaving help, the menus' own page comes back for Shift-F1.
  for (int k : on_select_files) term.feed(k);
  term.feed({key::f1, key::shift_f1, key::space, key::esc, key::shift_f1});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(page_row, page_col, 58), first_page_line("texmill.mnu"));
}

TEST_F(Help, ShiftF1OnTheMenuShowsTheMenuPage) {
  term.feed(key::shift_f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(page_row, page_col, 58), first_page_line("texmill.mnu"));
}

TEST_F(Help, WithoutTheHelpFileF1ShowsNoHelpAboveTheBottomRow) {
  std::filesystem::remove(own_resources() + "texmill.hlp");
  for (int k : on_select_files) term.feed(k);
  term.feed(key::f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(19, 1), kit::help_none_text);
  EXPECT_EQ(kit::decode(row(18))[0], U'┌');
  EXPECT_EQ(row(18).find(msg(Group::window_title, 6)), std::string::npos);  // no title
  EXPECT_NE(row(24).find(kit::help_exit_hint), std::string::npos);
}

TEST_F(Help, AnOverLongHelpFileGivesNoHelpInTheProgramsPlace) {
  std::string text = "*SELECT FILES\n";
  for (int i = 0; i < 500; ++i) text += "line\n";
  std::ofstream(own_resources() + "texmill.hlp", std::ios::binary) << text;
  for (int k : on_select_files) term.feed(k);
  term.feed(key::f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(text_at(17, 1), kit::help_none_text);
  EXPECT_NE(row(16).find(msg(Group::window_title, 6)), std::string::npos);
}

TEST_F(Help, PageFilesShowTwentyRowsOfFiftyEightColumns) {
  std::string page;
  for (int i = 0; i < 23; ++i) {
    std::string line = "L" + std::to_string(100 + i);
    while (line.size() < 70) line += static_cast<char>('a' + line.size() % 26);
    page += line + "\n";
  }
  std::ofstream(own_resources() + "texmill.mnu", std::ios::binary) << page;
  term.feed(key::shift_f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  const auto lines = file_lines(resources + "texmill.mnu");
  for (int r = 0; r < 20; ++r) {
    std::u32string u = kit::decode(row(page_row + r));
    EXPECT_EQ(kit::utf8(u.substr(page_col, 58)), lines[r].substr(0, 58)) << r;
    EXPECT_EQ(u[page_col + 58], U'│') << r;  // the right border right after column 58
  }
  EXPECT_EQ(kit::decode(row(page_row + 20))[page_col], U'─');  // the bottom border
}

TEST_F(Help, APageFileThatCannotBeShownLeavesTheScreenAlone) {
  const std::string dir = own_resources();
  term.feed({});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  const std::string before = below_top_row();
  const int cursor_row = term.cursor_row(), cursor_col = term.cursor_col();
  const bool cursor_shown = term.cursor_visible();

  std::string too_long;
  for (int i = 0; i < 24; ++i) too_long += "line\n";
  std::ofstream(dir + "texmill.mnu", std::ios::binary) << too_long;
  term.feed(key::shift_f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(below_top_row(), before);

  std::filesystem::remove(dir + "texmill.mnu");
  term.feed(key::shift_f1);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  EXPECT_EQ(below_top_row(), before);
  EXPECT_EQ(term.cursor_row(), cursor_row);
  EXPECT_EQ(term.cursor_col(), cursor_col);
  EXPECT_EQ(term.cursor_visible(), cursor_shown);
}

TEST_F(Help, AltXInTheHelpWindowEndsTheProgram) {
  for (int k : on_select_files) term.feed(k);
  term.feed({key::f1, key::alt_x});
  const ProgramEnd end = run();
  EXPECT_EQ(end.kind, ProgramEnd::exited);
  EXPECT_EQ(end.exit_code, 0);
}

}  // namespace
