// Painting kept windows on the user's own screen after the program has left it.
#include "platform/normal_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace {

// The terminfo entry the painter reads, loaded for one test and freed after it.
class NormalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    loaded_ = setupterm(const_cast<char*>("xterm-256color"), fileno(stderr), &err) == OK;
  }
  void TearDown() override {
    if (loaded_) del_curterm(cur_term);
  }
  bool loaded_ = false;
};

// What paint_on_normal_screen writes for a goodbye-sized window of 'X'
// (rows 8-16, columns 19-60) on a terminal of the given size.
std::string painted(int term_rows, int term_cols) {
  std::vector<platform::Cell> cells(platform::screen_rows * platform::screen_cols);
  for (int r = 8; r < 17; ++r)
    for (int c = 19; c < 61; ++c) cells[r * platform::screen_cols + c].ch = U'X';
  std::FILE* out = std::tmpfile();
  platform::paint_on_normal_screen(out, cells, {{8, 19, 9, 42}}, 23, 0, true, term_rows, term_cols);
  std::string bytes(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), out));
  std::fclose(out);
  return bytes;
}

std::string cup(int row, int col) { return tiparm(tigetstr(const_cast<char*>("cup")), row, col); }

TEST_F(NormalScreen, KeptWindowIsClippedToASmallerTerminal) {
  ASSERT_TRUE(loaded_) << "no xterm-256color terminfo";
  struct Case {
    int rows, cols;
    long xs;            // cells of the window that fit
    int cursor_row;     // row 23, or the last row of a shorter terminal
  };
  const Case cases[] = {{25, 80, 9 * 42, 23}, {20, 60, 9 * 41, 19}, {12, 30, 4 * 11, 11}, {5, 10, 0, 4}};
  for (const Case& c : cases) {
    const std::string out = painted(c.rows, c.cols);
    EXPECT_EQ(std::count(out.begin(), out.end(), 'X'), c.xs) << c.rows << "x" << c.cols;
    // Nothing is written where the terminal would wrap it onto the next line.
    for (int r = 0; r < 25; ++r)
      for (int col = c.cols; col < 80; ++col)
        EXPECT_EQ(out.find(cup(r, col)), std::string::npos) << r << "," << col;
    EXPECT_NE(out.rfind(cup(c.cursor_row, 0)), std::string::npos);
  }
}

// In a larger terminal the program's screen stood centred: what is kept
// stays where the user saw it, and so does the cursor's row 23.
TEST_F(NormalScreen, KeptWindowStaysWhereTheCentredScreenShowedIt) {
  ASSERT_TRUE(loaded_) << "no xterm-256color terminfo";
  const std::string out = painted(40, 120);  // the screen stood at row 7, column 20
  EXPECT_EQ(std::count(out.begin(), out.end(), 'X'), 9 * 42);
  EXPECT_NE(out.find(cup(7 + 8, 20 + 19)), std::string::npos);
  EXPECT_EQ(out.find(cup(8, 19)), std::string::npos);
  EXPECT_NE(out.rfind(cup(7 + 23, 20)), std::string::npos);
}

// A kept frame with a CJK name in it, painted under the given locale.
std::string painted_frame(const char* locale) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, locale)) return "no locale";
  std::vector<platform::Cell> cells(platform::screen_rows * platform::screen_cols);
  const char32_t row[] = {0x2554, 0x2550, 0x65E5, platform::wide_tail, 0x2557};
  for (int c = 0; c < 5; ++c) cells[c].ch = row[c];
  std::FILE* out = std::tmpfile();
  platform::paint_on_normal_screen(out, cells, {{0, 0, 1, 5}}, 23, 0, true);
  std::string bytes(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), out));
  std::fclose(out);
  std::setlocale(LC_CTYPE, before.c_str());
  return bytes;
}

TEST_F(NormalScreen, KeptCellsFollowTheLocale) {
  ASSERT_TRUE(loaded_) << "no xterm-256color terminfo";
  const std::string utf8 = painted_frame("C.UTF-8");
  if (utf8 != "no locale") {
    EXPECT_NE(utf8.find("\u2554\u2550\u65E5\u2557"), std::string::npos);  // the wide one once
  }
  // Not UTF-8: no byte beyond ASCII; the wide character is two stand-ins.
  const std::string ascii = painted_frame("C");
  EXPECT_EQ(std::count_if(ascii.begin(), ascii.end(), [](char c) { return c & 0x80; }), 0);
  EXPECT_NE(ascii.find("??"), std::string::npos);
}

}  // namespace
