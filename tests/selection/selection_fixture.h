#pragma once
// A browser on a scripted terminal over a small directory tree that the
// test makes: the tree's root is drive C:, a second directory drive E:
// (so the drive limit is E:), nothing else is mapped.
#include <string>
#include <vector>

#include "support/kit_fixture.h"

namespace selection_test {

class SelectionTest : public kit_test::KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Paths relative to the C: root (drive_e_dir for E:).
  void make_file(const std::string& rel);
  void make_dir(const std::string& rel);
  // Sets the current directory ("" = the root) before a rebuild.
  void enter(const std::string& dos_dir);

  // The rows of the file list, keyword row included.
  static std::vector<std::string> file_rows();
  // The rows after rebuild_file_list(pattern) with the given IMMSELFLAG.
  std::vector<std::string> rows_for(const std::string& pattern, int immselflag);

  bool subprograms_available() const;  // the subprogram bar item
  bool view_item_available() const;    // the "*VIEW SELECTION" item
  // True when some screen seen while the program waited for a key held text.
  bool seen(const std::string& text) const;
  // The screen text at the latest wait that held `text` ("" when none).
  std::string seen_screen(const std::string& text) const;

  std::string root, drive_e_dir;
  std::vector<std::string> screens;  // at each wait for a key
  std::vector<int> critical_errors;

 private:
  std::string saved_cwd_;
};

// A marked file row / an unmarked one / a directory row.
std::string marked(const std::string& name);
std::string unmarked(const std::string& name);
std::string dir_row(const std::string& name);

// The synthetic message texts the fixture loads.
std::string error_text(int n);  // error number n
std::string status_text(int mode);

}  // namespace selection_test
