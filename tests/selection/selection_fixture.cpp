/*
 * Gives each test a browser of its own: two fresh temporary directories mapped as drives C: and
 * E:, made-up message texts, and the program's windows, lists and menus built over them. A test
 * makes its files, queues keys on the terminal and calls the program, which reads those keys.
 * Meanwhile a key hook stores the screen text at each wait, and afterwards the test searches these
 * stored screens or reads the list rows directly. TearDown puts back the current directory and
 * removes both trees.
 */
#include "selection_fixture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "config/settings.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "selection/selection.h"
#include "shell/menus.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/screen_objects.h"

namespace fs = std::filesystem;

namespace selection_test {
namespace {

// A text names its own group and index, such as G3M5, so a wrong lookup shows at once. Three
// groups are then overwritten with texts the tests look for. Error numbers start at 1 and the
// table at 0, so slot 8 holds ERROR-9; status lines use their index unchanged.
std::array<std::vector<std::string>, texts::group_count> synthetic_messages() {
  std::array<std::vector<std::string>, texts::group_count> table;
  for (int g = 0; g < texts::group_count; ++g)
    for (int i = 0; i < texts::group_shapes[g].count; ++i)
      table[g].push_back("G" + std::to_string(g) + "M" + std::to_string(i));
  auto& errors = table[static_cast<int>(texts::Group::error_message)];
  for (int i = 0; i < static_cast<int>(errors.size()); ++i) errors[i] = error_text(i + 1);
  auto& status = table[static_cast<int>(texts::Group::status_line)];
  for (int i = 0; i < static_cast<int>(status.size()); ++i) status[i] = status_text(i);
  table[static_cast<int>(texts::Group::field_prompt)][0] = "Files:";
  return table;
}

// create_directory returns false when the name is already there, and the loop then draws another
// number. Any other failure throws, so an unwritable temporary directory does not loop forever.
std::string fresh_dir() {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / ("texmill-selection-" + std::to_string(rd()));
    if (fs::create_directory(p)) return p.string();
  }
}

}  // namespace

// The mark and a blank take the same two columns as the blanks of an unmarked row, so names line
// up and only the first column tells the rows apart.
std::string marked(const std::string& name) {
  return std::string(1, static_cast<char>(selection::mark_char)) + " " + name;
}
std::string unmarked(const std::string& name) { return "  " + name; }
std::string dir_row(const std::string& name) { return "  [" + name + "]"; }
std::string error_text(int n) { return "ERROR-" + std::to_string(n); }
std::string status_text(int mode) { return "STATUS-" + std::to_string(mode); }

void SelectionTest::SetUp() {
  KitTest::SetUp();
  saved_cwd_ = fs::current_path().string();
  root = fresh_dir();
  // Beside the root, not inside it, so drive E: never turns up as a directory in a listing of C:.
  drive_e_dir = root + "-e";
  fs::create_directory(drive_e_dir);

  platform::DriveMap map;
  map.set('C', root);
  map.set('E', drive_e_dir);
  platform::dos::init(map, root);
  platform::dos::set_critical_error_handler([this](int code) { critical_errors.push_back(code); });

  settings::current() = settings::Settings{};
  selection::rebuild_pending = 1;
  selection::restart_list = 0;
  texts::set_messages(synthetic_messages());
  ui::create_screen_objects();
  kit::win_up(ui::objects().status_line);  // start-up shows it
  selection::create_selection_objects();
  shell::build_menus();
  selection::bind_file_list_keys(true);
  kit::key_hook([this](int phase) {
    if (phase == 0) screens.push_back(kit_test::text_plane(0, 0, 25, 80));
    return 0;
  });
}

void SelectionTest::TearDown() {
  platform::dos::set_critical_error_handler(nullptr);
  // Step out of the tree before deleting it, since some systems refuse to remove a current
  // directory. The error code keeps a failed removal from throwing.
  fs::current_path(saved_cwd_);
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::remove_all(drive_e_dir, ec);
  KitTest::TearDown();
}

void SelectionTest::make_file(const std::string& rel) {
  fs::path p = fs::path(root) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "text of " << rel << "\n";
}

void SelectionTest::make_dir(const std::string& rel) {
  fs::create_directories(fs::path(root) / rel);
}

// An empty name becomes a lone backslash, the root. The assertion is fatal only to this helper: on
// failure it returns, and the test itself runs on, marked as failed.
void SelectionTest::enter(const std::string& dos_dir) {
  ASSERT_TRUE(platform::dos::change_dir("\\" + dos_dir)) << dos_dir;
}

std::vector<std::string> SelectionTest::file_rows() {
  std::vector<std::string> rows;
  const kit::MemFile* fl = ui::objects().file_list;
  for (int r = 0; r < kit::mf_rows(fl); ++r) rows.push_back(kit::mf_rowget(fl, r));
  return rows;
}

// The flag must be set before the rebuild, which is when rows get their marks: 0 lists files
// marked, 1 unmarked. It stays set for later rebuilds in the same test.
std::vector<std::string> SelectionTest::rows_for(const std::string& pattern, int immselflag) {
  settings::current().immselflag = static_cast<std::int16_t>(immselflag);
  selection::rebuild_file_list(pattern);
  return file_rows();
}

bool SelectionTest::subprograms_available() const {
  return kit::mi_available(kit::mn_item(ui::menus().bar, 2));
}

bool SelectionTest::view_item_available() const {
  return kit::mi_available(kit::mn_item(ui::menus().selection, 1));
}

bool SelectionTest::seen(const std::string& text) const { return !seen_screen(text).empty(); }

// Searches backwards, so after a scroll the answer is the last screen still holding the text, not
// the first one that did.
std::string SelectionTest::seen_screen(const std::string& text) const {
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (it->find(text) != std::string::npos) return *it;
  return "";
}

}  // namespace selection_test
