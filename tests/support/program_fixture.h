#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_terminal.h"

namespace testsupport {

// How a scripted run of the whole program ended.
struct ProgramEnd {
  enum Kind { exited, waiting } kind = waiting;  // waiting: it wanted a key the script did not give
  int exit_code = -1;
};

// The whole program on a scripted terminal: a temporary home directory
// mapped as C: (and Z: as "/"), the working directory inside it, the
// bundled resources. Keys are queued before run(); run() returns when the
// program ends or waits for a key that was not queued, leaving the screen
// as it was at that moment.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramEnd run(std::vector<std::string> args = {});
  // The screen row as text (code points as UTF-8).
  std::string row(int r) const { return term.row_text(r); }
  std::string screen_text() const { return term.text_dump(); }
  // Colour byte of a screen cell.
  int attr(int r, int c) const { return term.cell(r, c).attr; }
  bool screen_has(const std::string& text) const;

  void write_file(const std::string& relative_to_work, const std::string& content);
  std::string read_file(const std::string& relative_to_work) const;
  // A resource directory of the test's own, copied from the bundled one,
  // for tests that remove or change a resource file.
  std::string own_resources();

  platform::ScriptedTerminal term;
  std::string home, work, resources;
};

std::string bundled_resources();  // host path of resources/, ending in "/"

}  // namespace testsupport
