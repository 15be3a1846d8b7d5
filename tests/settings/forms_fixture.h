#pragma once
// The settings forms on the virtual screen: the bundled messages, the
// start-up windows, menus, file list and both pick lists, a temporary
// directory as drive C: (and another as E:), and a picture of the screen
// taken each time the program waits for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kit_fixture.h"

namespace settings_test {

// What the screen showed while the program waited for one key.
struct Wait {
  std::string screen;     // 25 rows joined by '\n'
  bool file_keys_bound;   // all six file-list keys in the list key table
  bool file_keys_unbound; // none of them
  int help_context;
};

class FormsTest : public kit_test::KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Row r, columns c.. of the screen at a wait.
  static std::string at(const Wait& w, int r, int c, int n);
  // The screen now.
  static std::string now(int r, int c, int n) { return kit_test::text_plane(r, c, 1, n); }
  // The waits whose screen holds text.
  std::vector<const Wait*> waits_showing(const std::string& text) const;
  const Wait& last_wait() const { return waits.back(); }

  static std::string prompt(int n);        // field-prompt group
  static std::string description(int n);   // description group
  static std::string status_text(int mode);
  static std::string error_text(int n);    // error number n

  bool exists(const std::string& rel) const;  // below the C: root
  void make_dir(const std::string& rel) const;
  static std::string cwd();                   // "C:\..." of the current drive

  std::string root, drive_e;
  std::vector<Wait> waits;
  std::vector<int> critical_errors;

 private:
  std::string saved_cwd_;
};

// True when every one of the six file-list keys is bound in the list table.
bool file_list_keys_bound();
bool file_list_keys_unbound();

}  // namespace settings_test
