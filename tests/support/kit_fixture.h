#pragma once
// Helpers for tests that draw with the kit: a fresh kit on a scripted
// terminal for every test, and the screen read back as two planes, text and
// attributes, to compare with expectations.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "kit/screen.h"
#include "platform/scripted_terminal.h"

namespace kit_test {

// kit_init on a new ScriptedTerminal before each test; afterwards the kit is
// pointed at an idle terminal, so nothing refers to the test's one.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  platform::ScriptedTerminal term;
};

// The kit's virtual screen (what the program drew; no flush needed).
// Text: UTF-8, rows joined by '\n' (no '\n' after the last).
std::string text_plane(int row, int col, int nrows, int ncols);
// Attributes: two hex digits per cell ("1F"), blank-separated, rows joined by '\n'.
std::string attr_plane(int row, int col, int nrows, int ncols);
// Attributes as one character per cell through a legend ({0x1F, 'W'}); '?'
// for a byte not in it. Easier to read than hex for larger areas.
std::string attr_map(int row, int col, int nrows, int ncols,
                     const std::map<std::uint8_t, char>& legend);
// The same planes of what the terminal was last given (after a flush).
std::string term_text_plane(const platform::ScriptedTerminal& t, int row, int col, int nrows,
                            int ncols);
std::string term_attr_plane(const platform::ScriptedTerminal& t, int row, int col, int nrows,
                            int ncols);

// Expectation lines joined by '\n', for comparing with a plane.
std::string lines(std::initializer_list<std::string_view> rows);

// A file with these bytes in the test program's own scratch folder (removed
// when the program ends); returns its path.
std::string write_temp_file(const std::string& name, std::string_view bytes);

}  // namespace kit_test
